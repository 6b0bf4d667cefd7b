// The splash screen: its still pages and their timing, skipping, F1, and its first frame's
// work (the tribes read, the music chosen).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/mwk_events.h"
#include "front_door_fixture.h"
#include "ids/scene_ids.h"
#include "screens/splash_scene.h"

namespace {

using frontdoor::FrontDoorTest;

class SplashTest : public FrontDoorTest {
protected:
    // A page starting on a whole second lasts exactly four seconds.
    void ToWholeSecond() { clock_.SleepMicros(1000000 - clock_.MonotonicMicros() % 1000000); }
    // Runs the splash until it leaves (or the frame limit); answers the page of each frame.
    std::vector<int> Run(CSplashScene& splash, int limit = 1000) {
        std::vector<int> pages;
        SetSceneActive(&splash, true);
        for (int i = 0; i < limit && GetGameState()->GetSceneId() == eSceneSplash; ++i) {
            Frame(&splash);
            pages.push_back(splash.GetPage());
        }
        return pages;
    }
    // How many frames each page was shown for, in order; the last entry is the leaving frame.
    static std::vector<int> Runs(const std::vector<int>& pages) {
        std::vector<int> runs;
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i == 0 || pages[i] != pages[i - 1]) runs.push_back(0);
            ++runs.back();
        }
        return runs;
    }
};

struct PagesCase {
    const char* name;
    std::vector<std::string> missing;
    int pages;
};

TEST_F(SplashTest, EachPageLastsFourWholeSecondsMissingOnesLeaveNoGap) {
    const PagesCase cases[] = {
        {"all four", {}, 4},
        {"second and fourth missing", {"SPLASH1_BG.JPG", "SPLASH3_BG.JPG"}, 2},
        {"none", {"SPLASH_BG.JPG", "SPLASH1_BG.JPG", "SPLASH2_BG.JPG", "SPLASH3_BG.JPG"}, 0},
    };
    for (const PagesCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : c.missing)
            RemovePicture(name);
        ToWholeSecond();
        SetScene(eSceneSplash);
        CSplashScene splash;
        EXPECT_EQ(splash.GetPageCount(), c.pages);
        const std::vector<int> pages = Run(splash);
        EXPECT_TRUE(splash.IsStillSplash());
        EXPECT_EQ(GetGameState()->GetSceneId(), eSceneLoading);
        EXPECT_FALSE(splash.IsActive());
        // 30 frames a second: a page shows on 120 frames; with no page the empty one does.
        const std::vector<int> runs = Runs(pages);
        const int shown = c.pages > 0 ? c.pages : 1;
        ASSERT_EQ(runs.size(), static_cast<size_t>(shown + 1)) << "the pages, then the leaving";
        for (int k = 0; k < shown; ++k)
            EXPECT_EQ(runs[k], 120) << "page " << k;
        EXPECT_EQ(runs.back(), 1);
        EXPECT_EQ(pages.size(), static_cast<size_t>(120 * shown + 1));
    }
}

// Without ForceStaticSplash the movie is tried; nothing here plays it, so the pages follow.
TEST_F(SplashTest, WithoutForceStaticSplashTheMissingMovieGivesTheStills) {
    WriteIni("[mwk]\n");
    ToWholeSecond();
    SetScene(eSceneSplash);
    CSplashScene splash;
    const std::vector<int> runs = Runs(Run(splash));
    EXPECT_TRUE(splash.IsStillSplash());
    EXPECT_EQ(runs, (std::vector<int>{120, 120, 120, 120, 1}));
}

TEST_F(SplashTest, PagesShowTheirPicturesAndAnEmptySplashDrawsNothing) {
    SetScene(eSceneSplash);
    {
        CSplashScene splash;
        SetSceneActive(&splash, true);
        std::vector<std::vector<uint16_t>> seen;
        for (int i = 0; i < 480; ++i) {
            Frame(&splash);
            if (i % 120 == 60) {
                seen.push_back(Pixels());
                Shot("splash_page" + std::to_string(i / 120));
            }
        }
        ASSERT_EQ(seen.size(), 4u);
        for (size_t a = 0; a < seen.size(); ++a)
            for (size_t b = a + 1; b < seen.size(); ++b)
                EXPECT_NE(seen[a], seen[b]) << "pages " << a << " and " << b;
        SetSceneActive(&splash, false);
    }
    for (const char* name : {"SPLASH_BG.JPG", "SPLASH1_BG.JPG", "SPLASH2_BG.JPG", "SPLASH3_BG.JPG"})
        RemovePicture(name);
    SetScene(eSceneSplash);
    CSplashScene empty;
    SetSceneActive(&empty, true);
    const mwkRect all(0, 0, 800, 600);
    GetScreen()->FillRect(&all, mwkColor(10, 200, 30, 255));
    const std::vector<uint16_t> before = Pixels();
    empty.Tick();
    empty.Render();
    EXPECT_EQ(Pixels(), before);
    SetSceneActive(&empty, false);
}

TEST_F(SplashTest, ClicksAndTypedCharactersSkipPagesF1GoesThroughLoading) {
    SetScene(eSceneSplash);
    CSplashScene splash;
    ASSERT_EQ(splash.GetPageCount(), 4);
    Click(10, 400, 300);                                 // page 0 -> 1
    windows_.Char(20, 'x');                              // 1 -> 2, its four seconds anew
    frontdoor::FrontDoorTest::Key(30, frontdoor::kVkF5); // nothing
    const std::vector<int> pages = Run(splash, 200);
    ASSERT_GE(pages.size(), 160u);
    // The input of a frame arrives after its update.
    EXPECT_EQ(pages[9], 0);
    EXPECT_EQ(pages[10], 1);
    EXPECT_EQ(pages[19], 1);
    EXPECT_EQ(pages[20], 2);
    // Page 2 began with the character after frame 20 (0.7 s): whole seconds 0 + 4 from then.
    EXPECT_EQ(pages[119], 2);
    EXPECT_EQ(pages[120], 3);

    // F1 leaves at once, for the loading screen: the island is not built before it.
    SetScene(eSceneSplash);
    CSplashScene again;
    windows_.KeyDown(Next() + 2, frontdoor::kVkF1);
    const std::vector<int> short_run = Run(again, 50);
    EXPECT_EQ(short_run.size(), 3u);
    EXPECT_EQ(GetGameState()->GetSceneId(), eSceneLoading);
}

TEST_F(SplashTest, TheLastPageSkippedLeavesForLoading) {
    RemovePicture("SPLASH1_BG.JPG");
    RemovePicture("SPLASH2_BG.JPG");
    RemovePicture("SPLASH3_BG.JPG");
    SetScene(eSceneSplash);
    CSplashScene splash;
    Click(5, 100, 100);
    const std::vector<int> pages = Run(splash);
    EXPECT_EQ(pages.size(), 6u);
    EXPECT_EQ(GetGameState()->GetSceneId(), eSceneLoading);
}

struct MusicCase {
    const char* name;
    bool tribe;
    std::vector<uint8_t> songs;
    int32_t track;
};

TEST_F(SplashTest, FirstFrameReadsTheTribesAndPicksTheMusic) {
    const MusicCase cases[] = {
        {"no tribe", false, {1, 1, 1, 1, 1}, 0},
        {"a tribe, every song off", true, {1, 0, 0, 0, 0}, 0},
        {"a tribe, song 3 on", true, {1, 0, 0, 1, 0}, 3},
    };
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(c.name);
        frontdoor::fs::remove(userDir_ + "/Quillory - The Ylvarin0.mwk");
        frontdoor::fs::remove(userDir_ + "/Quillory - The Ylvarin1.mwk");
        if (c.tribe) MakeTribeInSlot1("Singers", c.songs, 0);
        GetMusicPlayer().FreeMusicTracks();
        SetScene(eSceneSplash);
        CSplashScene splash;
        SetSceneActive(&splash, true);
        Frame(&splash);
        EXPECT_TRUE(splash.IsStarted());
        EXPECT_EQ(GetGameState()->profiles.currentSlot, c.tribe ? 1 : 0);
        if (c.tribe) {
            EXPECT_STREQ(GetGameState()->payload.tribeName, "Singers");
        }
        EXPECT_TRUE(GetMusicPlayer().IsCurrentTrack(c.track));
        SetSceneActive(&splash, false);
    }
}

} // namespace
