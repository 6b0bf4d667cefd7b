// The leisure, children's, curiosity, event and water scripts: for a sample of each family, the
// whole plan under a fixed seed, written out from the raw random stream so that every draw is
// checked in its place; and the guards that leave a villager idle.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/text_manager.h"
#include "ids/behavior_ids.h"
#include "ids/item_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "ids/work_result_ids.h"
#include "villager_fixture.h"
#include "villagers/animations.h"
#include "villagers/behavior_registry.h"
#include "world/collision_map.h"
#include "world/items.h"

namespace villagertest {
namespace {

// Topic numbers for AddLike and AddDislike. A liked or disliked topic changes which entries a
// script queues, and with them the draws it takes.
constexpr int32_t kTopicDancing = 40;
constexpr int32_t kTopicJumping = 48;

// The stream as the scripts see it, replayed from the same seed.
struct Draws {
    int operator()(int n) { return Random(n); }
    // A walk into the box around a point, as the queue picks it.
    mwkPoint Rect(int32_t cx, int32_t cy, int32_t w, int32_t h) {
        // The point comes from the same collision map and random stream that the scripts use, so
        // calling this at the right place in a plan consumes the same draws as the queued walk.
        return GetCollisionMap().RandomFreePointInRect(cx, cy, w, h, true, true);
    }
};

// Entries are compared as text so that a failing plan prints readably. Type 7 with arguments 1, 2,
// 3 and duration 4 becomes "7 1 2 3 /4".
std::string Entry(int32_t type, int32_t a0 = 0, int32_t a1 = 0, int32_t a2 = 0, uint32_t d = 0) {
    return std::to_string(type) + " " + std::to_string(a0) + " " + std::to_string(a1) + " " +
           std::to_string(a2) + " /" + std::to_string(d);
}

std::string Walk(int32_t speed, int32_t x, int32_t y) {
    return Entry(eActionWalkTo, speed, x, y);
}
// Facing and head default to -1, which is what the queue holds when a script names neither.
std::string Posture(uint32_t d, int32_t kind, int32_t facing = -1, int32_t head = -1) {
    return Entry(eActionPosture, kind, facing, head, d);
}
std::string Timed(int32_t type, uint32_t d) {
    return Entry(type, 0, 0, 0, d);
}
std::string Plain(int32_t type, int32_t a0 = 0) {
    return Entry(type, a0);
}
std::string Sound(int32_t sound, float volume = 1.0f) {
    return Entry(eActionPlaySound, sound, FloatBits(volume), 2);
}

// The queue as entries; the head's stamp is turned back into seconds.
std::vector<std::string> Plan(const CVillager& v) {
    // Reads the queue up to its first empty entry. Captions, jump arcs and world states keep data
    // outside the three usual arguments or the duration, so each has its own form here, and the
    // expected plans must be written in the same form.
    std::vector<std::string> out;
    const uint32_t now = static_cast<uint32_t>(GetElapsedRealSeconds());
    for (int32_t i = 0; i < kActionQueueLength; ++i) {
        const VillagerAction& a = v.actions.entries[i];
        if (a.type == eActionNone) break;
        if (a.type == eActionCaption) {
            out.push_back("caption " + std::string(reinterpret_cast<const char*>(
                                           &a.argument[kActionCaptionFirst])));
            continue;
        }
        uint32_t d = a.endTime;
        // The first entry has already begun, so its endTime is a moment on the clock. With now at
        // 5000 an end of 5015 becomes 15, the same form as the entries still waiting. Values up to
        // kActionFinished are markers and are left as they are.
        if (i == 0 && d > kActionFinished && d >= now) d -= now;
        if (a.type == eActionJumpArc)
            out.push_back(Entry(a.type, a.argument[0], a.argument[1], a.argument[2], 0) + " " +
                          std::to_string(a.argument[3]));
        else if (a.type == eActionStartWorldState)
            out.push_back(Plain(a.type, a.argument[kActionStateArgument]));
        else
            out.push_back(Entry(a.type, a.argument[0], a.argument[1], a.argument[2], d));
    }
    return out;
}

// One script start and its expected outcome. The plan function has to call Draws in exactly the
// order of the script, including draws whose result leaves no entry, because every later number
// depends on the position in the stream.
struct Case {
    const char* name;
    int32_t behavior;
    int32_t argument;
    std::function<void(CVillager&, FakeProgression&)> setUp;
    uint32_t text; // the caption, 0 for none
    std::function<std::vector<std::string>(Draws&)> plan;
};

class BehaviorFamilies : public VillagerTest {
protected:
    // Starts the script under a seed, then replays that seed through the expected plan. Several
    // seeds make it likelier that different branches of a script are reached.
    void Run(const Case& c) {
        SCOPED_TRACE(c.name);
        for (uint32_t seed : {3u, 77u, 1234u}) {
            SCOPED_TRACE(seed);
            Manager().Init();
            CVillager& v = Member(0, 1000, 1000);
            // Likes and dislikes are emptied before setUp runs, so a case sees only the topics it
            // adds itself.
            v.likes = VillagerLikes();
            v.dislikes = VillagerDislikes();
            if (c.setUp) c.setUp(v, progression_);
            // Seeding comes after setUp, so anything drawn while preparing the villager does not
            // shift the script's stream.
            SeedRandom(seed);
            BehaviorArgument block;
            // The block is passed to every script; one registered without an argument does not see
            // it, so the value matters only in cases such as the celebrations and the collected
            // piece.
            block.value[0] = c.argument;
            v.StartBehavior(c.behavior, &block);
            const std::vector<std::string> plan = Plan(v);
            // The next raw draw marks where the script left the stream. It has to be taken before
            // reseeding and is compared with the draw that follows the expected plan, which
            // catches both extra and missing draws.
            const int after = RandomDraw();
            SeedRandom(seed);
            Draws draws;
            const std::vector<std::string> expected = c.plan(draws);
            EXPECT_EQ(plan, expected);
            // Nothing drawn beyond the plan.
            EXPECT_EQ(after, RandomDraw());
            // An empty plan that was begun shows the queue's own idle caption.
            if (!expected.empty() || c.text == 0) {
                EXPECT_STREQ(v.caption, c.text ? GetText(static_cast<int32_t>(c.text)) : "");
            }
        }
    }
};

TEST_F(BehaviorFamilies, LeisurePlansReadTheStreamInTheirOrder) {
    const Case cases[] = {
        {"lonely", eBehaviorLonely, 0, nullptr, eSayLonely,
         [](Draws& r) {
             std::vector<std::string> p;
             // In the plans x and y are drawn in a declaration, where x is evaluated before y. As
             // two arguments of one Walk call the order would be up to the compiler and the plan
             // could differ.
             if (r(100) < 50) {
                 const int x = 1827 + r(28), y = 446 + r(18);
                 p.push_back(Walk(40, x, y));
             } else {
                 const int x = 1082 + r(46), y = 466 + r(28);
                 p.push_back(Walk(40, x, y));
             }
             p.push_back(Posture(15 + r(5), 2));
             p.push_back(Posture(3 + r(3), 5));
             p.push_back(Posture(15 + r(25), 2));
             return p;
         }},
        {"jumpy: the box and the count are drawn first", eBehaviorJumpy, 0, nullptr, eSayAgitated,
         [](Draws& r) {
             // The box is fixed once for all rounds: b of 0 to 24, 25 to 49 and 50 to 74 pick the
             // three below, 75 to 99 keep the default. k runs from 0 to 6, and with 0 the plan is
             // empty, so Run skips the caption check.
             const int b = r(100), k = r(7);
             int x = 281, w = 76, y = 1690, h = 114;
             if (b <= 24)
                 x = 1210, w = 94, y = 1060, h = 68;
             else if (b < 50)
                 x = 837, w = 90, y = 1015, h = 54;
             else if (b <= 74)
                 x = 287, w = 54, y = 992, h = 130;
             std::vector<std::string> p;
             for (int i = 0; i < k; ++i) {
                 const int px = x + r(w), py = y + r(h);
                 p.push_back(Walk(100, px, py));
                 // The roll for the kind comes before the roll for the length, and both kinds last
                 // 2 to 5 seconds.
                 if (r(100) >= 50)
                     p.push_back(Entry(eActionAnimation, eAnimDisco, 0, 0, 2 + r(4)));
                 else
                     p.push_back(Timed(eActionDoTheMonkey, 2 + r(4)));
             }
             return p;
         }},
        {"nature calls a fourth name to sit", eBehaviorNatureCalling, 0,
         [](CVillager& v, FakeProgression&) { v.identity.firstNameIndex = 3; }, eSayNatureCalling,
         [](Draws& r) {
             std::vector<std::string> p;
             // One roll settles the place for both coordinates. The conditional evaluates only the
             // chosen side, so exactly two more draws follow for x and y.
             const bool east = r(100) < 50;
             const int x = east ? 1518 + r(34) : 49 + r(18);
             const int y = east ? 855 + r(20) : 1388 + r(38);
             p.push_back(Walk(100, x, y));
             p.push_back(Posture(15 + r(10), 2));
             return p;
         }},
        {"a dancer who likes jumping jumps thirty times", eBehaviorDancing, 0,
         [](CVillager& v, FakeProgression&) { v.AddLike(kTopicJumping); }, eDancing,
         [](Draws& r) {
             std::vector<std::string> p;
             const int x = 917 + r(102), y = 1068 + r(122);
             p.push_back(Walk(150, x, y));
             for (int i = 0; i < 30; ++i)
                 p.push_back(Plain(eActionJump, 10 + r(15)));
             return p;
         }},
        {"nobody at work: nothing to watch", eBehaviorWatchingPeopleWork, 0, nullptr, 0,
         [](Draws&) { return std::vector<std::string>{}; }},
    };
    for (const Case& c : cases)
        Run(c);
}

// The only villager chats with herself: she stands for the partner's 30 seconds, then goes
// on with her own plan, however long the clock has run.
TEST_F(BehaviorFamilies, AChatterWhoPicksHerselfStandsThirtySeconds) {
    // The origin is set 5000 seconds back so that the clock reads well above zero. Near zero, an
    // end time of now + 30 could not be told from a bare duration of 30.
    constexpr int64_t kCalendar = 1800000000;
    SetClockOrigin(static_cast<uint32_t>(kCalendar - 5000));
    Manager().Init();
    CVillager& v = Member(0, 1000, 1000);
    v.StartBehavior(eBehaviorSocializing, nullptr);
    const uint32_t now = static_cast<uint32_t>(GetElapsedRealSeconds());
    ASSERT_GE(now, 5000u);
    // The partner's stand takes the first slot and is already running, so its endTime is a clock
    // value. Her own plan follows from the second slot on with a walk.
    EXPECT_EQ(v.actions.entries[0].type, eActionPosture);
    EXPECT_EQ(v.actions.entries[0].argument[0], 16);
    EXPECT_EQ(v.actions.entries[0].endTime, now + 30);
    EXPECT_EQ(v.actions.entries[1].type, eActionWalkTo);
}

TEST_F(BehaviorFamilies, ChildrensPlansReadTheStreamInTheirOrder) {
    const Case cases[] = {
        {"clouds", eBehaviorChildWatchingClouds, 0, nullptr, eWatchingClouds,
         [](Draws& r) {
             // The split is 33, 33 and 34 values: 0 to 32 go to the first place, 66 to 99 to the
             // second and 33 to 65 to the last. Both coordinates are drawn only after the place is
             // known.
             const int a = r(100);
             int x, y;
             if (a <= 32) {
                 x = 1545 + r(74);
                 y = 488 + r(46);
             } else if (a > 65) {
                 x = 1203 + r(68);
                 y = 1697 + r(70);
             } else {
                 x = 1758 + r(92);
                 y = 388 + r(48);
             }
             return std::vector<std::string>{Walk(100, x, y), Timed(eActionLieDown, 10 + r(30))};
         }},
        {"jumping contest", eBehaviorJumpingContest, 0, nullptr, eString_JumpingContest,
         [](Draws& r) {
             std::vector<std::string> p;
             // Both rounds of the contest end with this. The roll for the giggles is taken each
             // time, even when no sound is queued, and the posture length is drawn after it.
             auto rest = [&] {
                 p.push_back(Posture(1, 0));
                 p.push_back(Plain(eActionJump, 5 + r(35)));
                 if (r(100) < 20) p.push_back(Sound(eSound_Giggles));
                 p.push_back(Posture(1 + r(3), 2));
                 p.push_back(Plain(eActionStopSounds));
             };
             int x = 1471 + r(116), y = 1311 + r(116);
             p.push_back(Walk(300, x, y));
             static const int kKinds[3] = {16, 2, 5};
             const int kind = kKinds[r(3)];
             // The kind was drawn on the line before, so it precedes the length in the stream. The
             // entry holds them the other way round, which says nothing about the order of the
             // draws.
             p.push_back(Posture(1 + r(2), kind));
             p.push_back(Plain(eActionJump, -1));
             p.push_back(Posture(1, 0));
             p.push_back(Plain(eActionJump, 5 + r(10)));
             if (r(100) > 50) p.push_back(Plain(eActionJump, 5 + r(10)));
             rest();
             x = 1471 + r(116);
             y = 1311 + r(116);
             p.push_back(Walk(300, x, y));
             p.push_back(Plain(eActionJump, 5 + r(10)));
             // A single roll decides on both extra jumps, unlike the first round, where it adds
             // one. Values 51 to 99 pass, so 50 does not.
             if (r(100) > 50) {
                 p.push_back(Plain(eActionJump, 5 + r(10)));
                 p.push_back(Plain(eActionJump, 5 + r(10)));
             }
             rest();
             return p;
         }},
        {"a second fish scale goes to the scientists uncelebrated", eBehaviorCollectingPiece, 72,
         [](CVillager& v, FakeProgression&) {
             v.identity.age = 200;
             uint8_t block[368] = {};
             block[4 * 2] = 1; // one of item 72 owned
             ASSERT_TRUE(LoadCollectibles(block));
         },
         eSayPickingOldCollectable,
         [](Draws&) {
             return std::vector<std::string>{
                 Plain(eActionTakeItem, -1), Timed(eActionBend, 1), Sound(eSound_DirtCrunch2),
                 Plain(eActionTakeItem, 72), Plain(eActionStopSounds),
                 // No map is loaded: every zone is the point (0, 0), drawn from nothing.
                 Walk(100, 0, 0), Plain(eActionPutItemBack)};
         }},
        {"an adult ignores a mushroom", eBehaviorPickingMushroom, 60, nullptr, 0,
         [](Draws&) { return std::vector<std::string>{}; }},
        {"no joke without the love shack", eBehaviorPlayingJoke, 0, nullptr, 0,
         [](Draws&) { return std::vector<std::string>{}; }},
    };
    for (const Case& c : cases)
        Run(c);
    // The fish scale case loads owned pieces into state kept outside the villager, so it is
    // emptied here for the tests that follow.
    ResetCollectibles();
}

TEST_F(BehaviorFamilies, CuriosityPlansReadTheStreamInTheirOrder) {
    // The six looks of the common table.
    auto lookB = [](Draws& r, std::vector<std::string>& p) {
        // The look is one draw out of six and takes no further draws, whatever it queues. It adds
        // between one and three entries, so plans of the same number of turns can differ in
        // length.
        switch (r(6)) {
        case 0:
            p.push_back(Posture(3, 5, 3, 3));
            p.push_back(Timed(eActionTwirlCCW, 2));
            p.push_back(Posture(3, 5, 3, 0));
            break;
        case 1:
            p.push_back(Posture(3, 5, 3, 3));
            p.push_back(Posture(3, 5, 3, 0));
            break;
        case 2:
            p.push_back(Posture(5, 13));
            p.push_back(Posture(5, 10));
            break;
        case 3:
            p.push_back(Timed(eActionBend, 3));
            p.push_back(Posture(5, 13));
            break;
        case 4:
            p.push_back(Posture(5, 16));
            break;
        default:
            p.push_back(Posture(5, 1));
            break;
        }
    };
    // Builds the expected plan for either way into the cooking area. The returned function keeps
    // its own copies of lookB and southWest, because it is called later, from Run.
    auto cooking = [lookB](bool southWest) {
        return [lookB, southWest](Draws& r) {
            std::vector<std::string> p;
            // The number of turns is drawn before the first walk, although it is used only in the
            // last loop. n is 0 to 3 and the loop includes n, so there are one to four turns.
            const int n = r(4);
            if (southWest) {
                const int x = 217 + r(44), y = 1931 + r(34);
                p.push_back(Walk(100, x, y));
                p.push_back(Posture(2 + r(4), 5, 0, 0));
            } else {
                // From this side the route has one more walk, so this branch takes two more draws
                // than the other before the shared part begins.
                int x = 481 + r(78), y = 1733 + r(68);
                p.push_back(Walk(100, x, y));
                p.push_back(Posture(2 + r(4), 5, 2, 2));
                x = 516 + r(20);
                y = 1866 + r(20);
                p.push_back(Walk(100, x, y));
            }
            int x = 397 + r(36), y = 1909 + r(26);
            p.push_back(Walk(100, x, y));
            for (int t = 0; t <= n; ++t) {
                x = 397 + r(36);
                y = 1909 + r(26);
                p.push_back(Walk(40, x, y));
                lookB(r, p);
            }
            return p;
        };
    };
    const Case cases[] = {
        {"cooking area from x 219, y 1811", eBehaviorShowingBabyCookingArea, 0,
         [](CVillager& v, FakeProgression&) { v.x = 219, v.y = 1811; },
         eString_ShowingBabyCookingArea, cooking(true)},
        {"cooking area from x 220, y 1811", eBehaviorShowingBabyCookingArea, 0,
         [](CVillager& v, FakeProgression&) { v.x = 220, v.y = 1811; },
         eString_ShowingBabyCookingArea, cooking(false)},
        {"the fish statue's walk, then the turns", eBehaviorShowingBabyFishStatue, 0, nullptr,
         eString_ShowingBabyFishStatue,
         [lookB](Draws& r) {
             std::vector<std::string> p;
             // Drawn before the walks, as in the cooking area. The walks to (0, 0) take no draws,
             // so after x and y the next draw is the first look.
             const int n = r(4);
             const int x = 1179 + r(76), y = 1965 + r(40);
             p.push_back(Walk(40, x, y));
             p.push_back(Walk(100, 0, 0));
             for (int t = 0; t <= n; ++t) {
                 p.push_back(Walk(40, 0, 0));
                 lookB(r, p);
             }
             return p;
         }},
        {"the piers once fishing works: the turn count is still drawn",
         eBehaviorCuriousAboutRuinedPiers, 0,
         [](CVillager&, FakeProgression& f) { f.complete.insert(ePuzzleFishingRepaired); }, 0,
         [](Draws& r) {
             // The script draws its turn count before it finds that it has nothing to do. Without
             // this discarded draw the stream check in Run would fail.
             r(4);
             return std::vector<std::string>{};
         }},
        {"the banyan tree for an adult of exactly 280 minutes", eBehaviorPlayingByBanyan, 0,
         [](CVillager& v, FakeProgression&) { v.identity.age = 280; }, eString_PlayingByBanyon,
         [lookB](Draws& r) {
             std::vector<std::string> p;
             // n is 0 to 4 and the loop below adds 2, so there are two to six turns.
             const int n = r(5);
             p.push_back(Walk(100, 0, 0));
             p.push_back(Posture(5, 13));
             p.push_back(Walk(100, 0, 0));
             for (int t = 0; t < n + 2; ++t) {
                 // The result leaves no trace in the expected entries, but the draw has to be
                 // taken here, ahead of the one in lookB, or every following look would be read
                 // one place too early.
                 r(100);
                 p.push_back(Walk(100, 0, 0));
                 lookB(r, p);
             }
             return p;
         }},
    };
    for (const Case& c : cases)
        Run(c);
}

TEST_F(BehaviorFamilies, EventPlansReadTheStreamInTheirOrder) {
    const Case cases[] = {
        {"a celebrant at site 5 who dislikes dancing", eBehaviorCelebrating, 5,
         [](CVillager& v, FakeProgression&) { v.AddDislike(kTopicDancing); }, eSayCelebrating,
         [](Draws& r) {
             // Because of the disliked topic the plan ends after the roll for the crowd sound: the
             // rolls for dancing that the next case has are not taken at all.
             std::vector<std::string> p;
             const int x = 1260 + r(200), y = 777 + r(200);
             p.push_back(Walk(150, x, y));
             if (r(100) < 20) p.push_back(Sound(eSound_Crowds));
             return p;
         }},
        {"a celebrant at site 44", eBehaviorCelebrating, 44, nullptr, eSayCelebrating,
         [](Draws& r) {
             std::vector<std::string> p;
             const int x = 1316 + r(128), y = 1316 + r(19);
             p.push_back(Walk(150, x, y));
             if (r(100) < 20) p.push_back(Sound(eSound_Crowds));
             // The bound is inclusive: 0 to 64 dance, which is 65 values of 100. The length is
             // drawn only when the dance is queued.
             if (r(100) <= 64) p.push_back(Timed(eActionDance, 10 + r(16)));
             // The second roll is taken only when the first is 70 or more. Of the remaining 30
             // percent, 85 in 100 do the monkey and the rest jump.
             if (r(100) < 70) {
                 p.push_back(Timed(eActionDisco, 3 + r(6)));
             } else if (r(100) < 85) {
                 p.push_back(Timed(eActionDoTheMonkey, 3 + r(6)));
             } else {
                 for (int i = 0; i < 4; ++i)
                     p.push_back(Plain(eActionJump, -1));
                 // One roll adds two jumps together, so this branch has four or six, never five.
                 if (r(100) < 50) {
                     p.push_back(Plain(eActionJump, -1));
                     p.push_back(Plain(eActionJump, -1));
                 }
             }
             return p;
         }},
        {"the banyan festival draws its ground for every walk of the round",
         eBehaviorCelebratingBanyanFestival, 0,
         [](CVillager& v, FakeProgression&) { v.AddDislike(kTopicJumping); }, eSayBanyanFestival,
         [](Draws& r) {
             std::vector<std::string> p;
             // Takes the ranges as origin and width for x, then for y, and draws in that order. A
             // width of 176 from 921 gives 921 to 1096.
             auto walk = [&](int x, int w, int y, int h, int speed) {
                 const int px = x + r(w), py = y + r(h);
                 p.push_back(Walk(speed, px, py));
             };
             // Two draws, the direction first and then a length of 1 or 2 seconds.
             auto twirl = [&] {
                 const int type = r(100) < 50 ? eActionTwirlCW : eActionTwirlCCW;
                 p.push_back(Timed(type, 1 + r(2)));
             };
             auto cheer = [&] { p.push_back(Timed(eActionCheer, 5 + r(2))); };
             // Takes no draws: all lengths are fixed, so its place in the plan affects only the
             // entries and not the numbers after it.
             auto figure = [&] {
                 p.push_back(Plain(eActionJump, 10));
                 p.push_back(Plain(eActionJump, 5));
                 p.push_back(Timed(eActionTwirlCW, 1));
                 p.push_back(Plain(eActionJump, 10));
             };
             if (r(100) < 50) {
                 walk(921, 176, 561, 28, 300);
                 for (int i = 0; i < 6; ++i) {
                     walk(921, 176, 561, 28, 100);
                     twirl();
                 }
                 figure();
                 twirl();
                 cheer();
             } else {
                 // The ground is rolled again for every walk, seven times in this branch, so a
                 // villager can change sides between twirls. Each walk costs three draws here
                 // against two in the other branch.
                 auto either = [&](int speed) {
                     if (r(100) < 50)
                         walk(747, 82, 506, 60, speed);
                     else
                         walk(1085, 132, 516, 54, speed);
                 };
                 either(300);
                 for (int i = 0; i < 6; ++i) {
                     either(100);
                     twirl();
                 }
                 cheer();
                 twirl();
                 cheer();
             }
             // Both branches close with this figure; the first one has also done it once before
             // its last twirl.
             figure();
             return p;
         }},
        {"the feast always ends with the pot's third check", eBehaviorFeastingOnStew, 0,
         [](CVillager& v, FakeProgression&) { v.AddDislike(kTopicJumping); },
         eSayGoingToSweetPotion,
         [](Draws& r) {
             std::vector<std::string> p{Walk(100, 0, 0),
                                        Entry(eActionPuzzleCheck, ePuzzleCookingPot, 2),
                                        Sound(eSound_Splash1, 0.5f)};
             p.push_back(Timed(eActionWork, 2 + r(2)));
             p.push_back(Plain(eActionStopSounds));
             p.push_back(Plain(eActionTakeItem, 20));
             // The spot is drawn after the work length and before the crowd roll. It goes through
             // the collision map and not through two plain draws as in the celebrations.
             const mwkPoint at = r.Rect(1114, 1059, 200, 200);
             p.push_back(Walk(100, at.x, at.y));
             if (r(100) < 20) p.push_back(Sound(eSound_Crowds));
             p.push_back(Posture(8 + r(20), 2));
             p.push_back(Plain(eActionPutItemBack));
             // Whichever way this goes, one more draw follows for a length: 10 to 25 seconds of
             // dancing or 8 to 27 of posture.
             if (r(100) <= 64)
                 p.push_back(Timed(eActionDance, 10 + r(16)));
             else
                 p.push_back(Posture(8 + r(20), 2));
             p.push_back(Entry(eActionPuzzleCheck, ePuzzleCookingPot, 3));
             return p;
         }},
        {"a burial carries the body to the graves", eBehaviorBuryingTheDead, 0,
         [](CVillager&, FakeProgression&) {
             // Run has just called Manager().Init, so the body has to be placed here for every
             // seed. With health 0 in slot 5, it is the one that villagerToBury points to.
             CVillager& body = Member(5, 600, 700);
             body.physiology.SetHealth(0, 1);
             GetBehaviorTable().villagerToBury = 5;
         },
         eSayBuryDead,
         [](Draws& r) {
             // The centre of the box is the body's place (600, 700) plus (40, 43), so moving the
             // body in setUp means changing these numbers too.
             const mwkPoint at = r.Rect(640, 743, 20, 32);
             std::vector<std::string> p{Walk(100, at.x, at.y), Timed(eActionBend, 1),
                                        Plain(eActionTakeItem, eItemBody), Plain(eActionBury, 5)};
             int x = 123 + r(12), y = 283 + r(12);
             p.push_back(Walk(100, x, y));
             p.push_back(Plain(eActionPutItemBack));
             p.push_back(Timed(eActionStayIndoors, 10));
             x = 256 + r(64);
             y = 424 + r(32);
             p.push_back(Walk(100, x, y));
             return p;
         }},
        {"a restless patient without a hospital strolls before each rest", eBehaviorNotFeelingWell,
         0, [](CVillager& v, FakeProgression&) { v.AddDislike(68); }, eSayNotFeelWell,
         [](Draws& r) {
             std::vector<std::string> p;
             // A slow walk that takes two draws. The number of strolls differs between the rests
             // below, and with it the position of every later draw.
             auto stroll = [&] {
                 const int x = 1160 + r(138), y = 1590 + r(94);
                 p.push_back(Walk(40, x, y));
             };
             for (int turn = 0; turn < 2; ++turn) {
                 for (int i = 0; i < 4; ++i)
                     stroll();
                 // The kind of rest is drawn after the four strolls of the turn, and anew for the
                 // second turn.
                 switch (r(3)) {
                 case 0:
                     stroll();
                     p.push_back(Timed(eActionBend, 1));
                     // The draw is below 100 and reduced afterwards, which gives 9 to 13 seconds.
                     // The plan keeps this form because r(5) need not give the same number.
                     p.push_back(Posture(9 + r(100) % 5, 2));
                     break;
                 case 1:
                     stroll();
                     stroll();
                     p.push_back(Timed(eActionBend, 1));
                     // This gives 9 to 23 seconds, not evenly spread: 100 is no multiple of 15, so
                     // the remainders 0 to 9 come from seven values each and 10 to 14 from six.
                     p.push_back(Posture(9 + r(100) % 15, 2));
                     stroll();
                     stroll();
                     break;
                 default:
                     stroll();
                     stroll();
                     p.push_back(Timed(eActionBend, 1));
                     p.push_back(Posture(15 + r(40), 9));
                     stroll();
                     p.push_back(Posture(15 + r(40), 9));
                     break;
                 }
             }
             return p;
         }},
        {"a burial with nobody in the slot", eBehaviorBuryingTheDead, 0,
         [](CVillager&, FakeProgression&) { GetBehaviorTable().villagerToBury = 5; }, eSayBuryDead,
         [](Draws&) { return std::vector<std::string>{}; }},
    };
    for (const Case& c : cases)
        Run(c);
    // The burial cases write to the global table, and the registry test expects 0 there.
    GetBehaviorTable().villagerToBury = 0;
}

TEST_F(BehaviorFamilies, WaterPlansReadTheStreamInTheirOrder) {
    const Case cases[] = {
        {"the first dive", eBehaviorDivingIntoPond, 0, nullptr, eEnjoyingBath,
         [](Draws& r) {
             static const int kDives[3] = {eAnimDive, eAnimRevel, eAnimShakeHead};
             // The dive is drawn first and the drop second. The drop, 170 to 189, is the fourth
             // argument of the jump arc, which Plan writes after the usual entry text.
             const int animation = kDives[r(3)];
             const int drop = 170 + r(20);
             std::vector<std::string> p{Walk(100, 0, 0),
                                        Entry(eActionJumpArc, animation, 30, 2) + " " +
                                            std::to_string(drop),
                                        Walk(100, 615, 804), Plain(eActionWorkResult, eWorkSwim)};
             // The swim's length is drawn before the roll for the back, although the back comes
             // first among the entry's values.
             const int seconds = 15 + r(10);
             const int onBack = r(100) < 10 ? 1 : 0;
             p.push_back(Entry(eActionSwim, onBack, 0, 0, seconds));
             return p;
         }},
        {"rain dancing is left to those who like dancing", eBehaviorRainDancing, 0,
         [](CVillager& v, FakeProgression&) {
             // With text 0 Run expects an empty caption, so the old text set here shows that a
             // script which declines still clears it. A start without a script leaves the caption
             // as it was.
             v.AddDislike(kTopicDancing);
             v.SetCaption("before");
         },
         0, [](Draws&) { return std::vector<std::string>{}; }},
        {"sheltering from the rain", eBehaviorGettingOutOfRain, 0, nullptr, eSayGetOutOfRain,
         [](Draws& r) {
             std::vector<std::string> p;
             for (int i = 0; i < 2; ++i) {
                 // A new spot is drawn for each of the two rounds, followed by the length of the
                 // posture, so the second spot depends on the first round having taken all its
                 // draws.
                 const mwkPoint at = r.Rect(983, 534, 200, 80);
                 p.push_back(Walk(150, at.x, at.y));
                 p.push_back(Posture(10 + r(10), 16, -1, 7));
             }
             return p;
         }},
        {"no drink from a blocked stream", eBehaviorGettingDrink, 0, nullptr, 0,
         [](Draws&) { return std::vector<std::string>{}; }},
    };
    for (const Case& c : cases)
        Run(c);
}

} // namespace
} // namespace villagertest
