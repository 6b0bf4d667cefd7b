// The story screen with the real pages: where each button and the end of each story lead, what a
// click removes, and every page walked to its wait for a click, with a picture of it.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/mwk_button.h"
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "engine/mwk_text_field.h"
#include "game/core_services.h"
#include "game/statistics.h"
#include "ids/scene_ids.h"
#include "ids/sound_ids.h"
#include "ids/text_ids.h"
#include "screens/screens_fixture.h"
#include "screens/story_player.h"
#include "screens/story_scene.h"

namespace {

using screenstest::ScreensTest;

// Answers every message box with 0 at once, so a story that asks a question runs straight on, and
// keeps the text ids for the tests to count.
class RecordingDialogs : public CDialogServices {
public:
    int32_t RunMessageBox(int32_t textId, int32_t, int32_t, mwkScene*, bool) override {
        asked.push_back(textId);
        return 0; // Yes
    }
    std::vector<int32_t> asked;
};

class RecordingProgression : public CProgressionServices {
public:
    void SkipTutorialTips(bool) override { ++skips; }
    int skips = 0;
};

class StorySceneTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The two recorders are members of the fixture while the services are global, so TearDown
        // sets the services back to null before the recorders go away.
        SetDialogServices(&dialogs_);
        SetProgressionServices(&progression_);
        state_->payload.musicVolume = 0.5f;
        state_->payload.voiceVolume = 0.8f;
        GetSoundBank().PreloadSounds();
        SeedRandom(7);
        scene_ = CStoryScene::GetInstance();
    }
    void TearDown() override {
        // A test may end with the screen still showing, so it is left before its instance is
        // released; scene_ must not be used after that. The player outlives the test and goes back
        // to story 0.
        if (scene_->IsActive()) SetSceneActive(scene_, false);
        CStoryScene::ReleaseInstance();
        GetStoryPlayer().SetStory(0);
        SetDialogServices(nullptr);
        SetProgressionServices(nullptr);
        ScreensTest::TearDown();
    }
    CStoryPlayer& Player() { return GetStoryPlayer(); }
    // The story is chosen before the scene becomes active, because activation is what starts it.
    void Show(int story) {
        Player().SetStory(story);
        state_->SetScene(eSceneStory);
        SetSceneActive(scene_, true);
    }
    void Frame() {
        scene_->Tick();
        scene_->Render();
        GetScreen()->PresentFrame();
    }
    // Frames until the player waits for a click (or the screen is left); false on a time-out.
    bool RunToWait() {
        // The phase is looked at before each frame, so a player that is already waiting gets no
        // further frame.
        for (int n = 0; n < 3000 && scene_->IsActive(); ++n) {
            if (Player().GetPhase() == eStoryWaitForClick) return true;
            Frame();
        }
        return false;
    }
    // The button can be fetched whether or not it is on the screen; being a child of the scene is
    // what counts as shown.
    bool Shown(int id) const { return scene_->IsChild(scene_->GetButton(id)); }
    void Press(int id) { scene_->OnSystem(eControlClicked, id); }
    void ClickScreen() { scene_->OnMouse(eMouseDown, 400, 300); }

    RecordingDialogs dialogs_;
    RecordingProgression progression_;
    CStoryScene* scene_ = nullptr;
};

TEST_F(StorySceneTest, EveryPageWaitsForItsClickAndEachStoryLeadsOn) {
    struct Story {
        int story;
        int pages;
        int next;
        const char* name;
    } stories[] = {{0, 2, eSceneSelect, "intro"},
                   {1, 2, eSceneIsland, "arrival"},
                   {2, 5, eSceneIsland, "runes"},
                   {3, 5, eSceneIsland, "ending"}};
    for (const Story& s : stories) {
        SCOPED_TRACE(s.name);
        Show(s.story);
        for (int page = 0; page < s.pages; ++page) {
            ASSERT_EQ(Player().GetPageIndex(), page);
            const bool last = page == s.pages - 1;
            // Skip All is offered on both pages of the introduction, but the last page of the
            // other stories goes without it.
            EXPECT_EQ(Shown(CStoryScene::eSkipAll), s.story == 0 || !last) << "page " << page;
            ASSERT_TRUE(RunToWait()) << "page " << page;
            EXPECT_NE(Player().GetNarration(), -1) << "the narrator speaks on every page";
            ShootAt(At(0), std::string("story_") + s.name + "_page" + std::to_string(page + 1));
            Frame();
            // The second page of the arrival asks a question: Yes and No take the place of the
            // prompt and a click elsewhere is refused, so the walk stops here and presses Yes
            // below.
            const bool question = s.story == 1 && last;
            EXPECT_EQ(Shown(CStoryScene::eYes), question);
            EXPECT_EQ(scene_->IsChild(scene_->GetPrompt()), !question);
            if (question) break;
            ClickScreen();
            EXPECT_FALSE(Shown(CStoryScene::eSkipAll)) << "a click removes Skip All";
            // The outro runs out by itself within the limit. The loop ends when the page index
            // moves on or, after the last page, when the screen is left.
            for (int n = 0; n < 400 && scene_->IsActive() && Player().GetPageIndex() == page; ++n)
                Frame();
        }
        if (s.story == 1) {
            // Clicks beside the buttons do nothing on the question page.
            EXPECT_FALSE(scene_->OnMouse(eMouseDown, 400, 300));
            EXPECT_EQ(Player().GetPhase(), eStoryWaitForClick);
            Press(CStoryScene::eYes);
        }
        EXPECT_FALSE(scene_->IsActive());
        EXPECT_EQ(state_->GetSceneId(), s.next);
        EXPECT_FALSE(Shown(CStoryScene::eSkipAll) || Shown(CStoryScene::eYes) ||
                     Shown(CStoryScene::eNo));
    }
}

TEST_F(StorySceneTest, TheButtonsLeaveAsTheStoryWants) {
    struct Case {
        const char* name;
        int story;
        int button;
        bool skipFlagBefore;
        int scene;
        bool skipFlagAfter;
        bool started;           // the tribe's start time stamped
        int tutorialSkips;      // the player declined help
        bool askedInMessageBox; // StartNewTribe's own question
    } cases[] = {
        {"Skip All in the introduction", 0, CStoryScene::eSkipAll, false, eSceneSelect, true, false,
         0, false},
        {"Yes on arrival", 1, CStoryScene::eYes, false, eSceneIsland, false, true, 0, false},
        {"No on arrival", 1, CStoryScene::eNo, false, eSceneIsland, false, true, 1, false},
        {"Skip All on arrival", 1, CStoryScene::eSkipAll, false, eSceneIsland, true, true, 0, true},
        {"Skip All in the runes", 2, CStoryScene::eSkipAll, false, eSceneIsland, true, false, 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a zero start time and empty records, so what is found afterwards
        // comes from that row's button.
        GetStatistics().game_starttime = 0;
        dialogs_.asked.clear();
        progression_.skips = 0;
        state_->SetSkipIntroFlag(c.skipFlagBefore);
        Wait(5);
        Show(c.story);
        for (int n = 0; n < 10; ++n)
            Frame();
        Press(c.button);
        EXPECT_FALSE(scene_->IsActive());
        EXPECT_EQ(state_->GetSceneId(), c.scene);
        EXPECT_EQ(state_->skipIntroFlag != 0, c.skipFlagAfter);
        EXPECT_EQ(GetStatistics().GetStartTime() != 0, c.started);
        // No declines help on the page itself and skips the tips once. Skip All passes the
        // question page by, so the question comes in a message box instead; the recorder answers
        // Yes and the tips stay.
        EXPECT_EQ(progression_.skips, c.tutorialSkips);
        EXPECT_EQ(std::count(dialogs_.asked.begin(), dialogs_.asked.end(), eString_AskNeedHelp),
                  c.askedInMessageBox ? 1 : 0);
        EXPECT_EQ(GetMusicPlayer().GetVolume(), 0.5f) << "leaving restores the music";
    }
}

TEST_F(StorySceneTest, TheIntroductionClearsTheSkipFlagAndTheOtherStoriesKeepIt) {
    // The flag is raised before each Show and read straight after it, with no frame between, so
    // entering the story is what clears it.
    for (int story : {0, 2}) {
        state_->SetSkipIntroFlag(true);
        Show(story);
        EXPECT_EQ(state_->skipIntroFlag != 0, story != 0) << "story " << story;
        SetSceneActive(scene_, false);
    }
}

TEST_F(StorySceneTest, ClickingThroughAnIntroMeansNoNarratorLine) {
    Show(0);
    Frame();
    // One frame is too few for the zoom, so this click cuts the intro short and goes straight to
    // the wait. A page skipped this way does not speak, unlike those of the full walk, which reach
    // their wait untouched.
    ClickScreen(); // the intro of the first page
    EXPECT_EQ(Player().GetPhase(), eStoryWaitForClick);
    EXPECT_EQ(Player().GetNarration(), -1);
    EXPECT_EQ(Player().GetLayerScale(0), 0.75f) << "the zoom jumped to its end";
    // Keys do nothing on this screen.
    EXPECT_FALSE(scene_->OnKey(eKeyDown, eKey_Escape, 27));
    EXPECT_TRUE(scene_->IsActive());
}

TEST_F(StorySceneTest, TheRunesTurnTheBackgroundWhiteAndBlackAgain) {
    Show(2);
    const mwkColor white(255, 255, 255, 255), black(0, 0, 0, 255);
    // One colour for each page: the second and the fifth are white. The fifth is the last, so the
    // black expected at the end comes from leaving the story and not from another page.
    const mwkColor expected[] = {black, white, black, black, white};
    for (int page = 0; page < 5; ++page) {
        ASSERT_EQ(Player().GetPageIndex(), page);
        const mwkColor c = Player().GetBackgroundColor();
        EXPECT_TRUE(c.r == expected[page].r && c.g == expected[page].g) << "page " << page;
        ASSERT_TRUE(RunToWait());
        ClickScreen();
        for (int n = 0; n < 400 && scene_->IsActive() && Player().GetPageIndex() == page; ++n)
            Frame();
    }
    EXPECT_EQ(Player().GetBackgroundColor().r, 0);
}

TEST_F(StorySceneTest, TheEndingsFiguresAndLeaf) {
    Show(3);
    for (int page = 0; page < 2; ++page) {
        ASSERT_TRUE(RunToWait());
        ClickScreen();
        for (int n = 0; n < 400 && Player().GetPageIndex() == page; ++n)
            Frame();
    }
    // The figures start one after another; a click shows all four at once.
    ASSERT_EQ(Player().GetPageIndex(), 2);
    // Layers 1 to 4 are the figures. Thirty frames in, the first is fully there, the second has
    // begun and the fourth has not.
    for (int n = 0; n < 30; ++n)
        Frame();
    EXPECT_EQ(Player().GetLayerAlpha(1), 1.0f);
    EXPECT_GT(Player().GetLayerAlpha(2), 0.0f);
    EXPECT_EQ(Player().GetLayerAlpha(4), 0.0f);
    ClickScreen();
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(Player().GetLayerAlpha(k), 1.0f);
    // The leaf's fall: each click finishes one leg.
    ClickScreen();
    const int leaf = 5;
    const int legEnds[] = {347, 509, 657, 800};
    // The page is in its outro by now. Each turn needs a frame first, in which the outro starts
    // the leaf's next move, and then a click that puts the leaf at the end of it; without the
    // frame there would be no new move to finish.
    for (int leg = 0; leg < 4; ++leg) {
        Frame();
        ClickScreen();
        EXPECT_EQ(Player().GetLayerX(leaf), legEnds[leg]) << "leg " << leg;
    }
    // With the leaf at 800 and the last leg clicked through, a single frame ends the outro and
    // begins the next page.
    Frame();
    ASSERT_EQ(Player().GetPageIndex(), 3);
    // The flight: a click stops the leaf at the end of its leg, for good and without a line.
    for (int n = 0; n < 10; ++n)
        Frame();
    ClickScreen();
    EXPECT_EQ(Player().GetLayerX(1), 281);
    // Sixty more frames must leave the leaf where it is: the skipped intro is not taken up again,
    // so no later leg starts.
    for (int n = 0; n < 60; ++n)
        Frame();
    EXPECT_EQ(Player().GetLayerX(1), 281);
    EXPECT_EQ(Player().GetNarration(), -1);
    for (int n = 0; n < 60; ++n) {
        const int frame = Player().GetLayer(1)->frame;
        EXPECT_TRUE(frame >= 0 && frame <= 2) << "below x 341 the leaf keeps to three frames";
        Frame();
    }
}

// A tribe that arrives in the very second the clock began still counts as started.
TEST_F(StorySceneTest, AnArrivalAtSecondZeroStillStartsTheTribe) {
    GetStatistics().game_starttime = 0;
    // Moving the origin to the current second makes the elapsed time 0, the value that stands for
    // a tribe not yet started. The start is therefore expected to be stored as 1.
    SetClockOrigin(static_cast<uint32_t>(clock_.CalendarSeconds()));
    ASSERT_EQ(GetElapsedRealSeconds(), 0);
    Show(1);
    Frame();
    Press(CStoryScene::eNo);
    EXPECT_EQ(state_->GetSceneId(), eSceneIsland);
    EXPECT_EQ(GetStatistics().GetStartTime(), 1);
}

} // namespace
