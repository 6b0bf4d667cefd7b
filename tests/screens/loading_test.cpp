// The loading screen: its meter under the application's load steps, where it leaves for, its
// tip and its logos.
#include <gtest/gtest.h>

#include <vector>

#include "engine/mwk_random.h"
#include "front_door_fixture.h"
#include "ids/scene_ids.h"
#include "ids/text_ids.h"
#include "screens/loading_scene.h"

namespace {

using frontdoor::FrontDoorTest;

// Drives a loading scene frame by frame with no real loading behind it, feeding it the progress
// values itself and recording the meter after each tick. The run ends when the game state names
// another scene, so a test must set the loading scene there before calling the helper. The other
// tests only construct the scene, or tick it once, to check its tip and logos.
class LoadingTest : public FrontDoorTest {
protected:
    // The application's frames: load step k sets 20 + 10 k for k = 0..6, then the scene ticks.
    // Answers the meter after each frame until the scene leaves.
    std::vector<int32_t> Run(CLoadingScene& loading) {
        std::vector<int32_t> meter;
        SetSceneActive(&loading, true);
        // The cap of 200 frames ends the loop if the scene never leaves; the size check in the
        // test then fails instead of hanging.
        for (int k = 0; k < 200 && GetGameState()->GetSceneId() == eSceneLoading; ++k) {
            if (k < 7) loading.SetProgress(20 + 10 * k);
            Frame(&loading);
            meter.push_back(loading.GetProgress());
            if (k == 3) Shot("loading");
        }
        return meter;
    }
};

TEST_F(LoadingTest, MeterClimbsAndLeavesAt99OnFrame25ForTheIslandOrTheMenu) {
    struct Case {
        const char* name;
        int32_t startTime;
        int32_t next;
    } cases[] = {{"not started", 0, eSceneMainMenu}, {"started", 1234, eSceneIsland}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetStatistics().game_starttime = c.startTime;
        SetScene(eSceneLoading);
        CLoadingScene loading;
        const std::vector<int32_t> meter = Run(loading);
        // Each tick adds 1: the last step sets 80 and reads 81 on frame 7, then 18 more ticks
        // reach 99, giving 25 frames. Stopping here on a mismatch also keeps the indexing below in
        // bounds.
        ASSERT_EQ(meter.size(), 25u);
        const std::vector<int32_t> first = {21, 31, 41, 51, 61, 71, 81, 82};
        EXPECT_EQ(std::vector<int32_t>(meter.begin(), meter.begin() + 8), first);
        EXPECT_EQ(meter[23], 98);
        EXPECT_EQ(meter.back(), 99) << "never 100";
        EXPECT_EQ(GetGameState()->GetSceneId(), c.next);
        EXPECT_FALSE(loading.IsActive());
    }
}

TEST_F(LoadingTest, TheTipIsOneOfTheFirstThirty) {
    bool low = false, high = false;
    for (uint32_t seed = 1; seed < 400; ++seed) {
        SeedRandom(seed);
        CLoadingScene loading;
        const int32_t tip = loading.GetTipTextId();
        EXPECT_GE(tip, eRandomTip1);
        EXPECT_LE(tip, eRandomTip30);
        // Both end tips must turn up among the 399 seeds, so a range one short at either end
        // fails.
        low |= tip == eRandomTip1;
        high |= tip == eRandomTip30;
    }
    EXPECT_TRUE(low && high);
}

class LoadingWithoutLogosTest : public FrontDoorTest {
protected:
    std::set<std::string> LeftOut() const override { return {"menu_logo.png", "loading_logo.png"}; }
};

TEST_F(LoadingWithoutLogosTest, MissingLogosAreSimplyAbsent) {
    CLoadingScene loading;
    EXPECT_FALSE(HasMenuLogo());
    EXPECT_FALSE(HasLoadingLogo());
    SetSceneActive(&loading, true);
    Frame(&loading); // draws without them
    SetSceneActive(&loading, false);
}

TEST_F(LoadingTest, LogosComeWithTheScreen) {
    // Checked before construction, so the logos seen afterwards come from the constructor, without
    // activation.
    EXPECT_FALSE(HasMenuLogo());
    CLoadingScene loading;
    EXPECT_TRUE(HasMenuLogo());
    EXPECT_TRUE(HasLoadingLogo());
}

} // namespace
