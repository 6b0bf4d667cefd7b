// The island screen: keys and buttons, pause, the two-second tick, the settling after a gap, the
// HUD's texts, and leaving with a villager in the hand.
#include <string>

#include "engine/mwk_button.h"
#include "engine/mwk_saved_file.h"
#include "engine/mwk_surface.h"
#include "engine/mwk_text_field.h"
#include "engine/mwk_time.h"
#include "game/image_bank.h"
#include "game/statistics.h"
#include "ids/image_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/text_ids.h"
#include "ids/trophy_ids.h"
#include "island_fixture.h"
#include "platform/headless/headless_window_system.h"
#include "progression/puzzles.h"
#include "progression/trophies.h"
#include "support/bank_pictures.h"

namespace {

using islandtest::IslandFixture;

// Drives the island scene through its entry points (keys, button messages, Update, Draw) and reads
// the outcome from the game state, the HUD labels and the back buffer. Villagers are put straight
// into slots, and the test clock moves only when a test advances it. The periodic work in Update
// hangs on a next-tick stamp, so a test either advances the clock past it or sets it to 0 first.
// Leaving for another screen deactivates the scene, so a test that goes on afterwards has to
// select the island and activate it again.
class IslandScene : public IslandFixture {};

TEST_F(IslandScene, KeysAndButtonsLeaveForTheirScreens) {
    struct Case {
        int32_t kind, code, character;
        int32_t scene;
        bool consumed;
    };
    const Case cases[] = {
        {eKeyChar, 0, 'M', eSceneOverview, true},
        {eKeyChar, 0, 'm', eSceneOverview, true},
        {eKeyChar, 0, 'p', eScenePuzzles, true},
        {eKeyChar, 0, 'T', eSceneTech, true},
        {eKeyChar, 0, 'c', eSceneCollections, true},
        {eKeyChar, 0, 'D', eSceneVillagerDetail, true},
        {eKeyDown, eKey_Escape, 0, eSceneMainMenu, true},
        {eKeyChar, 0, 'F', eSceneIsland, true},
        {eKeyChar, 0, 'w', eSceneIsland, true},
        {eKeyChar, 0, 'x', eSceneIsland, false},
        {eKeyUp, eKey_Escape, 0, eSceneIsland, false},
    };
    // The detail key needs someone alive to show, so slot 0 is filled before the table runs.
    Put(0, mwkPoint(1300, 1200));
    for (const Case& c : cases) {
        SetScene(eSceneIsland);
        // Only a case that left the island has deactivated the scene. After 'F', 'w' or 'x' it is
        // still active and must not be activated a second time.
        if (!scene_->IsActive()) SetSceneActive(scene_, true);
        GetGameState()->selectedVillager = 0;
        EXPECT_EQ(scene_->OnKey(c.kind, c.code, c.character), c.consumed) << c.character;
        EXPECT_EQ(GetGameState()->GetSceneId(), c.scene) << c.character;
        EXPECT_EQ(scene_->IsActive(), c.scene == eSceneIsland) << c.character;
    }
    // The trophies button remembers the selection for the way back.
    SetScene(eSceneIsland);
    SetSceneActive(scene_, true);
    GetGameState()->selectedVillager = 0;
    // The click returns false although it changes the screen, so the return value does not tell
    // whether the scene was left.
    EXPECT_FALSE(scene_->OnSystem(eControlClicked, CIslandScene::eButtonTrophies));
    EXPECT_EQ(GetGameState()->GetSceneId(), eSceneTrophies);
    EXPECT_EQ(GetGameState()->previousSelectedVillager, 0);
    EXPECT_EQ(GetGameState()->selectedVillager, -1);
}

TEST_F(IslandScene, TheArrowsStepThroughTheVillagersAndTheReplayButtonRunsTheTick) {
    Put(2, mwkPoint(1300, 1200));
    Put(5, mwkPoint(1350, 1200));
    GetGameState()->selectedVillager = 2;
    // Only slots 2 and 5 are filled: next goes from 2 over the empty 3 and 4 to 5, then wraps
    // round to 2, and previous wraps from 2 back to 5.
    scene_->OnSystem(eControlClicked, CIslandScene::eButtonNextVillager);
    EXPECT_EQ(GetGameState()->selectedVillager, 5);
    scene_->OnSystem(eControlClicked, CIslandScene::eButtonNextVillager);
    EXPECT_EQ(GetGameState()->selectedVillager, 2);
    scene_->OnSystem(eControlClicked, CIslandScene::eButtonPrevVillager);
    EXPECT_EQ(GetGameState()->selectedVillager, 5);

    // The first Update puts the stamp ahead of the clock. The replay button then pulls it to one
    // second before now, and since a stamp below the clock is what lets the tick run, the next
    // Update would tick without waiting.
    scene_->Update();
    EXPECT_GT(scene_->GetNextTickTime(), static_cast<uint32_t>(GetTimeSeconds()));
    scene_->OnSystem(eControlClicked, CIslandScene::eButtonReplay);
    EXPECT_EQ(scene_->GetNextTickTime(), static_cast<uint32_t>(GetTimeSeconds() - 1));
    EXPECT_FALSE(scene_->IsReplayShown());
}

TEST_F(IslandScene, AButtonDrawsTheFramesTheBankHoldsNow) {
    // The button exists before the bank is emptied and refilled, so it passes only if it looks its
    // frames up when it draws and keeps nothing from its creation.
    mwkButton* arrow = scene_->GetButton(CIslandScene::eButtonPrevVillager);
    mwkRect at;
    arrow->GetRect(&at);
    FreeImageBank();
    testsupport::PutBankFrames(eImage_BtnArrowl, std::make_unique<mwkFrameStrip>(
                                                     testpix::CodedSurface(30, 7, false), 3, 1));
    // The coded surface of 30 by 7 is cut into 3 columns and 1 row, giving frames of 10 by 7. Its
    // first frame therefore ends at (9, 6), and the drawn area is 10 wide and 7 high from the
    // button's corner.
    mwkKitSurface& back = screen_->GetDisplay()->GetBackBuffer();
    testpix::Fill(back, 0);
    arrow->Draw();
    EXPECT_EQ(testpix::Get(back, at.left, at.top), testpix::Code(0, 0)) << "the normal look";
    EXPECT_EQ(testpix::Get(back, at.left + 9, at.top + 6), testpix::Code(9, 6));
    EXPECT_EQ(testpix::Drawn(back), mwkRect(at.left, at.top, at.left + 10, at.top + 7));
}

// Runs the island on a headless window system whose mouse position the test can set, which the
// pointer picture needs.
class IslandCursor : public IslandFixture {
protected:
    void SetUp() override {
        // Installed before the base set-up, so that whatever is created there already finds this
        // window system.
        plat::SetWindowSystem(&windows_);
        IslandFixture::SetUp();
    }
    void TearDown() override {
        IslandFixture::TearDown();
        // The global pointer refers to a member of this object. It is cleared after the base
        // tear-down, which may still use it, and before the member is destroyed.
        plat::SetWindowSystem(nullptr);
    }
    plat::HeadlessWindowSystem windows_;
};

TEST_F(IslandCursor, TheHandDrawsThePictureTheBankHoldsNow) {
    FreeImageBank();
    testsupport::PutBankImage(eImage_HandOpen, testpix::CodedImage(30, 26, false));
    windows_.SetMousePos(300, 200);
    mwkKitSurface& back = screen_->GetDisplay()->GetBackBuffer();
    testpix::Fill(back, 0);
    // The pointer picture is drawn while the frame is presented, not by the scene, and can still
    // be read from the back buffer afterwards.
    screen_->GetDisplay()->PresentFrame();
    // The hand's hotspot (21, 24) under the pointer.
    EXPECT_EQ(testpix::Get(back, 300, 200), testpix::Code(21, 24));
    // With the hotspot at (21, 24), the left edge is 300 - 21 = 279 and the top 200 - 24 = 176.
    // Adding the size of 30 by 26 gives 309 and 202.
    EXPECT_EQ(testpix::Drawn(back), mwkRect(279, 176, 309, 202));
}

TEST_F(IslandScene, DetailStaysWhenNobodyLives) {
    EXPECT_FALSE(scene_->OnSystem(eControlClicked, CIslandScene::eButtonDetail));
    EXPECT_EQ(GetGameState()->GetSceneId(), eSceneIsland);
    EXPECT_TRUE(scene_->IsActive());
    // With a body selected, the detail screen shows someone alive instead.
    Put(3, mwkPoint(1300, 1200));
    CVillager& body = Put(4, mwkPoint(1400, 1200));
    // A body keeps its slot active and only its health is 0, so the choice for the detail screen
    // has to test for life, not just for a filled slot.
    body.physiology.health = 0;
    GetGameState()->selectedVillager = 4;
    scene_->OnSystem(eControlClicked, CIslandScene::eButtonDetail);
    EXPECT_EQ(GetGameState()->GetSceneId(), eSceneVillagerDetail);
    EXPECT_EQ(GetGameState()->selectedVillager, 3);
}

TEST_F(IslandScene, LeavingPutsTheCarriedVillagerDown) {
    const int32_t leaves[] = {'M', 'P', 'T', 'D', 'C'};
    CVillager& v = Put(0, mwkPoint(1300, 1200));
    for (int32_t key : leaves) {
        SetScene(eSceneIsland);
        SetSceneActive(scene_, true);
        // The round before dropped the villager wherever it found room, so each round starts again
        // from the same spot on land.
        v.SetFeetPos(1300, 1200);
        SCOPED_TRACE(static_cast<char>(key));
        Carry(v);
        v.SetFeetPos(-30, 5000); // dangling off the island
        scene_->OnKey(eKeyChar, 0, key);
        EXPECT_FALSE(scene_->IsActive());
        EXPECT_FALSE(v.IsCarried()) << static_cast<char>(key);
        EXPECT_EQ(scene_->GetCarriedSlot(), -1);
        // The position at the time of leaving is outside the world and cannot be kept. The
        // villager has to end on a cell that is both inside the world and not blocked.
        const mwkPoint f = v.GetFeetPos();
        EXPECT_TRUE(IsInsideWorld(f.x, f.y));
        EXPECT_FALSE(GetCollisionMap().IsCellBlockedAt(f.x, f.y));
    }
    // The same rule through a button message instead of a key, since the two arrive by different
    // handlers.
    SetSceneActive(scene_, true);
    v.SetFeetPos(1300, 1200);
    Carry(v);
    scene_->OnSystem(eControlClicked, CIslandScene::eButtonMap);
    EXPECT_FALSE(v.IsCarried());
    // Nothing is checked after this step; it only has to run through on a villager that was just
    // put down.
    v.BrainStep(); // it thinks again
}

// Pausing is stored in the time scale itself: kTimeScalePause is added to the current speed and
// taken off again on resuming, so the speed survives the pause. A scale of kTimeScalePause or more
// counts as stopped. Taking it off when nothing else is stored would leave 0, hence the fallback
// to the normal speed.
TEST_F(IslandScene, SpacePausesAndResumes) {
    struct Case {
        int32_t before, after;
        const char* status;
    };
    const Case cases[] = {
        {kTimeScaleNormal, kTimeScaleNormal + kTimeScalePause, "GAME PAUSED"},
        {kTimeScaleFast + kTimeScalePause, kTimeScaleFast, ""},
        {kTimeScalePause, kTimeScaleNormal, ""}, // exactly 999 resumes at the normal speed
        {kTimeScaleSlow, kTimeScaleSlow + kTimeScalePause, "GAME PAUSED"},
    };
    for (const Case& c : cases) {
        GetGameState()->payload.timeScale = c.before;
        // A text is put up first, so that an empty status line after resuming shows that it was
        // cleared and not merely never set.
        GetStatusLine().SetStatusText(eSayWelcome, -1);
        EXPECT_FALSE(scene_->OnKey(eKeyChar, 0, ' '));
        EXPECT_EQ(GetGameState()->payload.timeScale, c.after);
        EXPECT_EQ(IsClockStopped(), c.after >= kTimeScalePause);
        scene_->Update();
        EXPECT_STREQ(Status(), c.status) << c.before;
    }
}

TEST_F(IslandScene, DigitsGlideTheCameraWithoutConsuming) {
    EXPECT_FALSE(scene_->OnKey(eKeyChar, 0, '5'));
    EXPECT_TRUE(GetCamera().IsGliding());
    // Read straight after the key, before any frame has moved the camera, so this is the whole
    // glide that was asked for.
    EXPECT_EQ(GetCamera().GetMotion(), mwkPoint(420, 720));
}

TEST_F(IslandScene, TheTickRunsAtOnceThenEveryTwoSeconds) {
    const auto wall = [] { return static_cast<uint32_t>(GetTimeSeconds()); };
    // A stamp of 0 lies below any clock time, which is why the first Update ticks at once.
    EXPECT_EQ(scene_->GetNextTickTime(), 0u);
    scene_->Update();
    const uint32_t first = scene_->GetNextTickTime();
    EXPECT_EQ(first, wall() + 2);
    // The comparison is strict. With the first tick at second T the stamp is T + 2; at T + 2
    // nothing runs, and at T + 3 the tick runs and sets T + 5.
    clock_.AdvanceMillis(2000);
    scene_->Update();
    EXPECT_EQ(scene_->GetNextTickTime(), first) << "not below the clock yet";
    clock_.AdvanceMillis(1000);
    scene_->Update();
    EXPECT_EQ(scene_->GetNextTickTime(), wall() + 2);

    // The calendar set back: the stamp far ahead is reset and the tick goes on.
    clock_.SetCalendarBase(1800000000 - 600);
    // Left alone, a stamp that far ahead would hold the tick back until the clock had caught up
    // with it.
    scene_->Update();
    EXPECT_EQ(scene_->GetNextTickTime(), wall() + 2);
}

TEST_F(IslandScene, VillagersSettleOnlyAfterAGapOfMoreThanFortySeconds) {
    mwkPoint blocked;
    ASSERT_TRUE(
        FindCell([](const MapCell& c, mwkPoint p) { return c.blocked && p.x > 1000 && p.y > 1000; },
                 &blocked));
    CVillager& v = Put(0, blocked);
    // A long pose, so that no decision of its own walks it off the cell meanwhile.
    v.actions.QueuePosture(600, 0);
    v.BeginActions();
    scene_->Update(); // the tick pushes the settle time 40 seconds ahead
    clock_.AdvanceMillis(40000);
    scene_->Update();
    EXPECT_EQ(v.GetFeetPos(), blocked) << "40 seconds: not yet";
    // The Update at 40 seconds ticked as well and moved the settle time on by another 40, so the
    // gap counts afresh. It is 41 seconds here, not 81, and one second over the limit is enough.
    clock_.AdvanceMillis(41000);
    scene_->Update();
    const mwkPoint f = v.GetFeetPos();
    EXPECT_FALSE(GetCollisionMap().IsCellBlockedAt(f.x, f.y));
}

TEST_F(IslandScene, AClothesRequestForAFreedSlotIsDropped) {
    CVillager& v = Put(5, mwkPoint(1300, 1200));
    GetGameState()->pendingClothesVillager = 5;
    v.active = 0; // freed behind the request's back
    // The request holds only a slot number, so Update has to look whether the slot is still in use
    // before it acts on it; -1 means no request.
    scene_->Update();
    EXPECT_EQ(GetGameState()->pendingClothesVillager, -1);
}

TEST_F(IslandScene, TheClothesChooserCountsItsTrophyWhateverWasChosen) {
    // The achievement records are shared by the whole program, and progress left by another test
    // would spoil the exact count of 1.
    ResetAchievements();
    Put(5, mwkPoint(1300, 1200));
    GetGameState()->pendingClothesVillager = 5;
    scene_->Update();
    EXPECT_EQ(GetGameState()->pendingClothesVillager, -1);
    EXPECT_EQ(GetAchievementTracker().GetRecord(eAchievementFashionista).progress, 1);
}

TEST_F(IslandScene, TheVisitTimers) {
    // Moves the clock far enough that now - 3700 is still positive, because a stored 0 has the
    // meaning of a timer not started.
    clock_.AdvanceMillis(20000 * 1000ull);
    const int32_t now = GetElapsedRealSeconds();
    ASSERT_GT(now, 10000);
    GameSavePayload& p = GetGameState()->payload;
    struct Case {
        int32_t stored;
        int32_t low, high; // the new time's bounds, inclusive
    };
    // The rare piece: not started, an hour and more late (dropped), due, not yet due.
    const Case rare[] = {
        {0, 0, 0},
        {now - 3700, now, now + 479},
        {now - 100, now + 3000, now + 3479},
        {now + 50, now + 50, now + 50},
    };
    for (const Case& c : rare) {
        p.rarePieceVisitTime = c.stored;
        // Forces the tick in this Update. The clock stands still through the table, so the bounds
        // around now hold exactly.
        scene_->SetNextTickTime(0);
        scene_->Update();
        // A visit 3700 seconds late is set anew within 479 seconds from now, while one 100 seconds
        // late counts as due and the next follows 3000 to 3479 seconds from now. A time still
        // ahead and a 0 stay untouched.
        EXPECT_GE(p.rarePieceVisitTime, c.low) << c.stored - now;
        EXPECT_LE(p.rarePieceVisitTime, c.high) << c.stored - now;
    }
    // The hummingbirds come only from the third stage of the island's progress on.
    p.hummingbirdVisitTime = 0;
    scene_->SetNextTickTime(0);
    scene_->Update();
    EXPECT_EQ(p.hummingbirdVisitTime, 0);
    for (int32_t id : {ePuzzleStreamRestored, ePuzzleBranchPruned, ePuzzlePurifyTree})
        SetPuzzleStepsLeft(id, 0);
    ASSERT_EQ(GetGameState()->GetProgressStage(), 3);
    // Unlike the rare piece, a 0 here does start the timer once the stage is reached, with the
    // same spread of 180 to 299 seconds as a visit just past.
    const Case birds[] = {{0, now + 180, now + 299}, {now - 1, now + 180, now + 299}};
    for (const Case& c : birds) {
        p.hummingbirdVisitTime = c.stored;
        scene_->SetNextTickTime(0);
        scene_->Update();
        EXPECT_GE(p.hummingbirdVisitTime, c.low);
        EXPECT_LE(p.hummingbirdVisitTime, c.high);
    }
    SetPuzzleStepsLeft(ePuzzleDecorateTree, 0);
    p.hummingbirdVisitTime = 0;
    scene_->SetNextTickTime(0);
    scene_->Update();
    EXPECT_GE(p.hummingbirdVisitTime, now + 1380) << "a decorated tree keeps them away longer";
    // Puzzle progress is global, so the steps set here would otherwise raise the stage in later
    // tests.
    ResetAllPuzzles();
}

// The tick's upkeep replays every lagging minute before the event timer runs, so a replay left
// unfinished shows here as minutes that do not match the age whatever the upkeep does.
TEST_F(IslandScene, TheFirstIslandEventWaitsForAFinishedReplay) {
    CVillager& v = Put(0, mwkPoint(1300, 1200));
    // One minute ahead and not behind: the upkeep can only catch up minutes that lag, so this
    // mismatch is still there when the event timer looks.
    v.physiology.processedMinutes = v.identity.age + 1;
    GameSavePayload& p = GetGameState()->payload;
    scene_->Update();
    EXPECT_EQ(p.nextEventTime, 0);
    EXPECT_EQ(GetStatistics().GetEventCount(), 0);
    v.physiology.processedMinutes = v.identity.age;
    // The first Update set the stamp two seconds ahead, so three seconds are needed before the
    // tick runs again.
    clock_.AdvanceMillis(3000);
    scene_->Update();
    EXPECT_EQ(p.nextEventTime, GetElapsedRealSeconds() + 1800);
    EXPECT_EQ(GetStatistics().GetEventCount(), 1);
}

TEST_F(IslandScene, HudTexts) {
    CVillager& v = Put(2, mwkPoint(1300, 1200), 400, 0, "Oro");
    std::snprintf(v.caption, sizeof(v.caption), "%s", "Researching");
    v.skills.skill[3] = 55.5f;
    GetGameState()->selectedVillager = 2;
    // The texts are filled in by this call alone, without a tick or a frame. The 55.5 in skill 3
    // falls in the adept range that SkillTitles checks from 50 on.
    scene_->DrawHudTexts();
    auto text = [&](int32_t label) {
        char buffer[256];
        scene_->GetLabel(label)->GetText(buffer, sizeof(buffer));
        return std::string(buffer);
    };
    EXPECT_EQ(text(CIslandScene::eLabelPopulation), "1");
    EXPECT_EQ(text(CIslandScene::eLabelName), "Oro");
    EXPECT_EQ(text(CIslandScene::eLabelSkill), "Adept Scientist");
    EXPECT_EQ(text(CIslandScene::eLabelAction), "Researching");
    v.physiology.health = 0;
    scene_->DrawHudTexts();
    EXPECT_EQ(text(CIslandScene::eLabelName), "Oro's remains");
    // The selection still points at slot 2, so the labels must be emptied on account of the freed
    // slot, or they would keep the last villager's texts.
    v.active = 0;
    scene_->DrawHudTexts();
    EXPECT_EQ(text(CIslandScene::eLabelName), "");
    EXPECT_EQ(text(CIslandScene::eLabelAction), "");
}

// Around the view the black goes where the head-up display lets something through: its soft
// and clear pixels show black under them in every frame, whatever the frame before left there,
// once the display's runs are kept as well as before.
TEST_F(IslandScene, TheDisplaysSoftAndClearPixelsShowBlackUnderThem) {
    // The held image is the picture the HUD draws from, so the alpha values written below show up
    // in the scene's own drawing.
    CHeldImage hud;
    hud.Take(eImage_MainUIBG);
    mwkKitSurface* kit = hud && hud->GetSurface() ? hud->GetSurface()->GetAlphaSurface() : nullptr;
    ASSERT_NE(kit, nullptr);
    struct Spot {
        int32_t x, y;
        uint16_t alpha;
        uint16_t colour = 0;
    } spots[] = {{100, 10, 128}, {101, 10, 0},  {102, 10, 255},
                 {4, 200, 128},  {795, 300, 0}, {400, 560, 60}};
    mwkSurfaceLock lock;
    ASSERT_TRUE(kit->Lock(&lock));
    for (Spot& spot : spots) {
        // A pixel takes two 16-bit words, alpha first and then colour. The pitch is in bytes,
        // hence the halving, and x counts double: (100, 10) lies 200 words into row 10.
        uint16_t* word = lock.pixels + int64_t{spot.y} * (lock.pitchBytes / 2) + 2 * spot.x;
        ASSERT_GE(word[0], 255) << spot.x << "," << spot.y << " is solid in the picture";
        word[0] = spot.alpha;
        spot.colour = word[1];
    }
    kit->Unlock();
    mwkKitSurface& back = screen_->GetDisplay()->GetBackBuffer();
    for (int32_t frame = 0; frame < 4; ++frame) {
        // White before each draw, so that anything left from the frame before would brighten the
        // soft pixels. The expected value is the picture's colour blended over 0, and four frames
        // cover both the first drawing and the repeated ones.
        testpix::Fill(back, 0xFFFF);
        scene_->Draw();
        for (const Spot& spot : spots)
            EXPECT_EQ(testpix::Get(back, spot.x, spot.y),
                      mwkKitBlend(0, spot.colour, mwkKitWeight(spot.alpha, 255)))
                << "frame " << frame << " at " << spot.x << "," << spot.y;
    }
}

TEST_F(IslandScene, SkillTitles) {
    struct Case {
        int32_t age;
        float skills[5];
        int32_t preferred;
        const char* title;
    };
    // The values sit on the limits: trainee from 20, adept from 50, master from 88. With -1 as the
    // preferred skill the strongest one gives the title. A set preference counts even if it is far
    // weaker, so 10 beside a 90 gives "Untrained". At age 200 even a 95 makes only an apprentice.
    const Case cases[] = {
        {400, {19.9f, 0, 0, 0, 0}, -1, "Untrained"},
        {400, {20.0f, 0, 0, 0, 0}, -1, "Trainee Farmer"},
        {400, {0, 49.9f, 0, 0, 0}, -1, "Trainee Parent"},
        {400, {0, 0, 50.0f, 0, 0}, -1, "Adept Doctor"},
        {400, {0, 0, 0, 0, 88.0f}, -1, "Master Builder"},
        {200, {0, 0, 0, 95.0f, 0}, -1, "Apprentice Scientist"},
        {400, {90.0f, 30.0f, 0, 0, 0}, 1, "Trainee Parent"}, // the preferred skill wins
        {400, {90.0f, 10.0f, 0, 0, 0}, 1, "Untrained"},
        {150, {88, 88, 88, 88, 88}, -1, nullptr}, // all mastered, whatever the age
    };
    CVillager& v = Put(0, mwkPoint(1300, 1200));
    for (const Case& c : cases) {
        v.identity.age = c.age;
        for (int i = 0; i < 5; ++i)
            v.skills.skill[i] = c.skills[i];
        v.skills.preferred = c.preferred;
        char title[64];
        CIslandScene::SkillTitle(v, title, sizeof(title));
        EXPECT_STREQ(title, c.title ? c.title : GetText(eSayElder));
    }
}

} // namespace
