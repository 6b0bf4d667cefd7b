// The story player's machinery on pages made by hand: the tweens, the line reveal, the clicks
// and the music dipping under a narrator line.
#include <functional>
#include <vector>

#include "game/game_state.h"
#include "ids/image_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "screens/screens_fixture.h"
#include "screens/story_player.h"
#include "screens/story_scene.h"

namespace {

using screenstest::ScreensTest;

// A page that does what the test says and counts the player's calls.
class ScriptedPage : public CStoryPage {
public:
    // The three functions are read at each call, so a test can change a page's behaviour between
    // cases. Begin accepts an unset function; intro and outro are called unchecked, so they start
    // out as functions that report done at once, which ends their phase on its first step.
    std::function<void()> begin;
    std::function<bool()> intro = [] { return true; };
    std::function<bool()> outro = [] { return true; };
    int skips = 0, ends = 0;

    void Begin() override {
        if (begin) begin();
    }
    void End() override { ++ends; }
    bool IntroStep() override { return intro(); }
    void OnSkip() override { ++skips; }
    bool OutroStep() override { return outro(); }
};

// Drives a player that holds just the test's own pages, one Update for each frame. A case ends by
// assigning a fresh player, since the pages added to story 0 stay there and the next Start would
// add the same page again.
class StoryPlayerTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        state_->payload.musicVolume = 0.6f;
        state_->payload.voiceVolume = 0.8f;
        GetMusicPlayer().SetMusicVolume(0.6f);
    }
    void TearDown() override {
        CStoryScene::ReleaseInstance();
        ScreensTest::TearDown();
    }
    // Story 0 of the player holds the given pages; the player starts on the first.
    void Start(std::vector<CStoryPage*> pages) {
        // The pages go in before SetStory and Enter because starting the story begins its first
        // page. That page's Begin has run when Start returns, so a layer index caught there can be
        // used from then on.
        for (CStoryPage* p : pages)
            player_.AddPage(0, p);
        player_.SetStory(0);
        player_.Enter();
    }
    // Updates until the phase changes; answers the frames it took (0 when it never did).
    int FramesInPhase(int limit = 400) {
        // The frame that changes the phase is counted too, so an intro done on its first step
        // gives 1 and 0 is left free to mean a time-out.
        const StoryPhase from = player_.GetPhase();
        for (int n = 1; n <= limit; ++n) {
            player_.Update();
            if (player_.GetPhase() != from) return n;
        }
        return 0;
    }

    CStoryPlayer player_{CStoryPlayer::NoPages{}};
    ScriptedPage page_, next_;
};

TEST_F(StoryPlayerTest, TweensLandExactlyOnTheirTargetOnTheirLastFrame) {
    struct Case {
        const char* kind;
        int frames;
    } cases[] = {{"fade", 1}, {"fade", 7}, {"fade", 30}, {"scale", 60}, {"move", 180}, {"move", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " over " + std::to_string(c.frames));
        int layer = -1;
        page_.begin = [&] {
            layer = player_.AddStoryLayer(eImage_Image1Page1, 10, 130, 0);
            player_.SetLayerAlpha(layer, 0.0f);
            player_.SetLayerScale(layer, 0.0f);
        };
        page_.intro = [] { return false; };
        Start({&page_});
        const std::string kind = c.kind;
        auto value = [&] {
            if (kind == "fade") return player_.GetLayerAlpha(layer);
            if (kind == "scale") return player_.GetLayerScale(layer);
            return static_cast<float>(player_.GetLayer(layer)->x);
        };
        const float target = kind == "fade" ? 1.0f : kind == "scale" ? 0.75f : 463.0f;
        for (int n = 1; n <= c.frames; ++n) {
            // Every frame asks again, with another length; only the first call of a run counts.
            const int frames = n == 1 ? c.frames : c.frames + 50;
            if (kind == "fade") player_.FadeLayer(layer, target, frames);
            if (kind == "scale") player_.ScaleLayer(layer, target, frames);
            if (kind == "move") player_.MoveLayer(layer, 463, 101, frames);
            player_.Update();
            // A one-frame fade skips this check and must be at its target after its single Update;
            // a 30-frame one must still differ on frame 29. The comparisons are exact, so a value
            // that merely comes near the target fails.
            if (n < c.frames) {
                EXPECT_NE(value(), target) << "frame " << n;
            }
        }
        EXPECT_EQ(value(), target);
        // The flags have to drop on the landing frame: a request made while a tween runs is
        // ignored, so a flag left set would swallow the next one.
        const StoryLayer* l = player_.GetLayer(layer);
        EXPECT_FALSE(l->alphaActive || l->scaleActive || l->moveActive);
        player_ = CStoryPlayer(CStoryPlayer::NoPages{});
    }
}

// 24 of 30 steps is 0.8, and the alpha has to equal the float 0.8f on that frame and no other.
// Code that waits for this alpha by equality depends on it, since the smallest difference in
// rounding would make it miss its cue.
TEST_F(StoryPlayerTest, AThirtyFrameFadeFromZeroMeetsFourFifthsOnItsTwentyFourthFrame) {
    int layer = -1;
    page_.begin = [&] {
        layer = player_.AddStoryLayer(eImage_Story3Page3Peep1, 0, 0, 0);
        player_.SetLayerAlpha(layer, 0.0f);
        player_.FadeLayer(layer, 1.0f, 30);
    };
    page_.intro = [] { return false; };
    Start({&page_});
    std::vector<int> exactFrames;
    for (int n = 1; n <= 30; ++n) {
        player_.Update();
        if (player_.GetLayerAlpha(layer) == 0.8f) exactFrames.push_back(n);
    }
    EXPECT_EQ(exactFrames, std::vector<int>{24});
    EXPECT_EQ(player_.GetLayerAlpha(layer), 1.0f);
}

// A period is the number of frames the fade needs to reach 1, rounded up: 1 / 0.0075 is 133.3, so
// 134, while 1 / 0.008 is 125. Speed 0.01 takes 101 rather than 100, which fits float steps that
// add up to just under 1.
TEST_F(StoryPlayerTest, ALineTakesItsPeriodAndTheLastOneMorePeriodBeforeTheClick) {
    struct Case {
        float speed;
        int frames;
    } cases[] = {{0.01f, 101},  {0.008f, 125}, {0.0075f, 134},
                 {0.009f, 112}, {0.011f, 91},  {0.03f, 34}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        page_.begin = [&] {
            player_.AddStoryLine(eIntroPage1Line1);
            player_.AddStoryLine(eIntroPage1Line2);
            player_.SetLineFadeSpeed(c.speed);
        };
        Start({&page_});
        EXPECT_EQ(FramesInPhase(), 1) << "the intro ends on its first frame";
        ASSERT_EQ(player_.GetPhase(), eStoryRevealLines);
        int frames = 0;
        for (int line = 0; line < 2; ++line) {
            while (player_.GetCurrentLine() == line && frames < 1000) {
                player_.Update();
                ++frames;
            }
            EXPECT_EQ(frames, c.frames * (line + 1)) << "line " << line;
        }
        // The current line has now moved past the last one, yet the phase is still the reveal. One
        // more period passes before the click is awaited, which makes 303 frames in all at speed
        // 0.01.
        EXPECT_EQ(FramesInPhase(), c.frames) << "the wait after the last line";
        EXPECT_EQ(player_.GetPhase(), eStoryWaitForClick);
        player_ = CStoryPlayer(CStoryPlayer::NoPages{});
    }
    // A page without lines waits one period.
    page_ = ScriptedPage();
    Start({&page_});
    FramesInPhase();
    EXPECT_EQ(FramesInPhase(), 101);
    EXPECT_EQ(player_.GetPhase(), eStoryWaitForClick);
}

// The clicks made beforehand bring the player to the phase under test: one skips the intro and
// lands in the wait, a second starts the outro. The 70 frames of the reveal case cover the intro's
// 60-frame move and leave about ten inside the reveal.
TEST_F(StoryPlayerTest, AClickFinishesTheIntroThenStartsTheOutroThenHurriesIt) {
    struct Case {
        const char* name;
        int framesBefore; // after the page starts, with a 60-frame move running
        int clicksBefore;
        StoryPhase phase;
        StoryPhase after;
        bool skipped; // OnSkip called and every line shown
        bool clicked;
    } cases[] = {
        {"intro", 5, 0, eStoryIntro, eStoryWaitForClick, true, true},
        {"line reveal", 70, 0, eStoryRevealLines, eStoryWaitForClick, true, true},
        {"waiting", 5, 1, eStoryWaitForClick, eStoryOutro, false, false},
        {"outro", 5, 2, eStoryOutro, eStoryOutro, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int layer = -1;
        page_ = ScriptedPage();
        page_.begin = [&] {
            layer = player_.AddStoryLayer(eImage_Image1Page4, 0, 131, 0);
            player_.AddStoryLine(eIntroPage4Line1);
            player_.AddStoryLine(eIntroPage4Line2);
        };
        // The intro waits for the move; the outro for the player's click.
        page_.intro = [&] {
            player_.MoveLayer(layer, 300, 131, 60);
            return player_.GetLayerX(layer) == 300;
        };
        // The click that starts the outro does not count as a click within it, so this step holds
        // until another one comes, however far the move has got. That is why the waiting case
        // expects WasClicked to be false.
        page_.outro = [&] {
            player_.MoveLayer(layer, 0, 131, 60);
            return player_.WasClicked() && player_.GetLayerX(layer) == 0;
        };
        Start({&page_, &next_});
        for (int k = 0; k < c.clicksBefore; ++k)
            player_.OnClick();
        for (int n = 0; n < c.framesBefore; ++n)
            player_.Update();
        ASSERT_EQ(player_.GetPhase(), c.phase);
        // In the waiting and outro cases an earlier click has already skipped the intro and called
        // OnSkip, so the change is compared and not the total.
        const int skipsBefore = page_.skips;
        player_.OnClick();
        EXPECT_EQ(player_.GetPhase(), c.after);
        EXPECT_EQ(page_.skips - skipsBefore, c.skipped ? 1 : 0);
        if (c.skipped) {
            EXPECT_TRUE(player_.AllLinesShown());
        }
        EXPECT_EQ(player_.WasClicked(), c.clicked);
        EXPECT_FALSE(player_.GetLayer(layer)->moveActive) << "a click finishes the moves";
        // The click put the layer at x 0 and set the clicked flag, so both halves of the outro's
        // condition hold at the next Update. The second page is there to give the player somewhere
        // to go.
        if (c.phase == eStoryOutro) {
            EXPECT_EQ(player_.GetLayerX(layer), 0);
            player_.Update();
            EXPECT_EQ(player_.GetPageIndex(), 1) << "the hurried outro ends at once";
            EXPECT_EQ(page_.ends, 1);
        }
        if (c.phase == eStoryWaitForClick) {
            EXPECT_EQ(player_.GetLineFade(), 1.0f);
        }
        player_ = CStoryPlayer(CStoryPlayer::NoPages{});
    }
}

TEST_F(StoryPlayerTest, TheMusicDipsToOneFifthForTheNarratorAndClimbsBack) {
    struct Case {
        const char* name;
        float music, voice;
        bool plays;
    } cases[] = {
        {"voice on", 0.6f, 0.8f, true},
        {"music already low", 0.15f, 0.8f, true},
        {"voice at 0.1", 0.6f, 0.1f, false},
        {"voice off", 0.6f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state_->payload.musicVolume = c.music;
        state_->payload.voiceVolume = c.voice;
        GetMusicPlayer().SetMusicVolume(c.music);
        page_ = ScriptedPage();
        page_.begin = [&] { player_.SetNarration(eSound_Narrator_Intro_1); };
        page_.intro = [] { return false; };
        Start({&page_});
        std::vector<float> volumes;
        int startedOn = 0;
        // Collects the volumes up to the frame on which the line starts. From 0.6 each earlier one
        // must still be above 0.2. From 0.15 the line starts on frame 1 and the volume stays at
        // 0.15, because the dip may lower the music but not raise it.
        for (int n = 1; n <= 20 && !startedOn; ++n) {
            player_.Update();
            volumes.push_back(GetMusicPlayer().GetVolume());
            if (player_.IsNarrationStarted()) startedOn = n;
        }
        if (!c.plays) {
            EXPECT_EQ(startedOn, 0);
            for (float v : volumes)
                EXPECT_EQ(v, c.music) << "the music never dips";
            player_ = CStoryPlayer(CStoryPlayer::NoPages{});
            continue;
        }
        ASSERT_GT(startedOn, 0);
        EXPECT_EQ(volumes.back(), std::min(c.music, 0.2f)) << "the line starts at 0.2";
        for (size_t k = 0; k + 1 < volumes.size(); ++k)
            EXPECT_GT(volumes[k], 0.2f) << "it starts the first frame the music is down";
        if (c.music <= 0.2f) {
            EXPECT_EQ(startedOn, 1);
        }
        // The music stays down while the line plays, and comes back once it ended.
        for (int n = 0; n < 5; ++n)
            player_.Update();
        EXPECT_EQ(GetMusicPlayer().GetVolume(), std::min(c.music, 0.2f));
        EXPECT_EQ(player_.GetNarration(), eSound_Narrator_Intro_1);
        for (int ch = 0; ch < audio_.ChannelCount(); ++ch)
            if (audio_.ChannelSample(ch)) audio_.FinishChannel(ch); // the line ended
        player_.Update();
        EXPECT_EQ(player_.GetNarration(), -1);
        float last = GetMusicPlayer().GetVolume();
        // The climb is at most 0.05 a frame, with a little slack for float error, so going from
        // 0.2 to 0.6 needs at least eight frames and twenty leave room. It must end exactly on the
        // saved setting.
        for (int n = 0; n < 20; ++n) {
            player_.Update();
            const float v = GetMusicPlayer().GetVolume();
            EXPECT_LE(v - last, 0.0500001f);
            last = v;
        }
        EXPECT_EQ(last, c.music);
        player_ = CStoryPlayer(CStoryPlayer::NoPages{});
    }
}

TEST_F(StoryPlayerTest, LeavingDuringALineStopsItAndRestoresTheMusicAtOnce) {
    page_.begin = [&] { player_.SetNarration(eSound_Narrator_Intro_2); };
    page_.intro = [] { return false; };
    Start({&page_});
    for (int n = 0; n < 12; ++n)
        player_.Update();
    ASSERT_TRUE(player_.IsNarrationStarted());
    ASSERT_TRUE(GetSoundBank().IsSoundPlaying(eSound_Narrator_Intro_2));
    // No Update follows, so the gradual climb cannot happen: Leave itself has to stop the sound
    // and put the volume back.
    player_.Leave();
    EXPECT_FALSE(GetSoundBank().IsSoundPlaying(eSound_Narrator_Intro_2));
    EXPECT_EQ(GetMusicPlayer().GetVolume(), 0.6f);
}

TEST_F(StoryPlayerTest, CapacitiesAreRefusedQuietly) {
    ScriptedPage pages[6];
    for (ScriptedPage& p : pages)
        player_.AddPage(2, &p);
    EXPECT_EQ(player_.GetPageCount(2), CStoryPlayer::kMaxPages);
    player_.AddPage(7, &pages[0]);
    player_.AddPage(-1, &pages[0]);
    EXPECT_EQ(player_.GetPageCount(7), 0);

    page_.begin = [&] {
        // Begin asks for twenty layers and twenty lines. A layer that does not fit gives -1, which
        // the layer calls ignore, so a page can go on using the index it got without checking it.
        for (int k = 0; k < 20; ++k) {
            const int layer = player_.AddStoryLayer(eImage_Image1Page1, 0, 0, 0);
            EXPECT_EQ(layer, k < CStoryPlayer::kMaxLayers ? k : -1);
            player_.AddStoryLine(eIntroPage1Line1);
        }
    };
    Start({&page_});
    EXPECT_EQ(player_.GetLayerCount(), CStoryPlayer::kMaxLayers);
    EXPECT_EQ(player_.GetLineCount(), CStoryPlayer::kMaxLines);
    // An index that names no layer is ignored.
    player_.FadeLayer(-1, 0.0f, 10);
    player_.SetLayerAlpha(16, 0.5f);
    EXPECT_EQ(player_.GetLayerAlpha(16), 0.0f);
    player_.Update();
    player_.Draw();
}

TEST(StoryTable, TheStoriesHoldTheirPages) {
    // The default constructor fills in the real pages, where NoPages leaves the stories empty. The
    // walk through the stories in the scene's tests relies on these same counts.
    CStoryPlayer player;
    EXPECT_EQ(player.GetPageCount(0), 2);
    EXPECT_EQ(player.GetPageCount(1), 2);
    EXPECT_EQ(player.GetPageCount(2), 5);
    EXPECT_EQ(player.GetPageCount(3), 5);
}

} // namespace
