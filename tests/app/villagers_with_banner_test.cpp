// One island frame as the game composes it with its wiring: the tiles, twenty villagers of all
// ages, looks and states through the draw queue, the banner of a trophy just reached and its
// sparkles over everything; pinned by the hash of its pixels and written as
// villagers_with_banner.png in the build tree for people to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "../platform/temp_dir.h"
#include "../villagers/twenty_villagers.h"
#include "app/game_wiring.h"
#include "engine/display_test_support.h"
#include "engine/mwk_display.h"
#include "engine/mwk_random.h"
#include "engine/mwk_screen.h"
#include "game/game_state.h"
#include "game/image_bank.h"
#include "game/tech_levels.h"
#include "game/text_manager.h"
#include "ids/trophy_ids.h"
#include "platform/clock.h"
#include "platform/headless/png_writer.h"
#include "platform/paths.h"
#include "progression/trophies.h"
#include "villagers/animations.h"
#include "villagers/villager_manager.h"
#include "world/background_tiles.h"
#include "world/collision_map.h"
#include "world/draw_queue.h"
#include "world/effects.h"

namespace {

// Raised by 30 from the villagers' own frame, so that the banner lies below their bodies.
constexpr mwkPoint kCamera(villagertest::kTwentyCamera.x, villagertest::kTwentyCamera.y + 30);

constexpr int32_t kBannerTop = 355, kBannerBottom = 430;

class VillagersWithBanner : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetUserDirOverride(dir_.path());
        plat::SetExecutableDirOverride(QUILLORY_DATA_DIR);
        clock_.SetCalendarBase(1800000000);
        clock_.AdvanceMillis(10000);
        plat::SetClock(&clock_);
        WireGame();
        DestroyGameState();
        GetGameState();
        GetTechLevels().Reset();
        GetVillagerManager().Init();
        DestroyScreen();
        screen_ = CreateScreen(800, 600, "island", true, 16);
        ASSERT_NE(screen_, nullptr);
        ASSERT_TRUE(GetCollisionMap().Load());
        LoadAnimations();
        GetVillagerManager().LoadImages();
        LoadBackgroundTiles();
        GetTextManager()->CreateFonts();
        ClearEffects();
        ResolveEffectImages();
    }
    void TearDown() override {
        tracker_.reset(); // its banner frame holds a picture of the bank
        ClearEffects();
        GetVillagerManager().Init();
        FreeBackgroundTiles();
        FreeTextManager();
        FreeImageBank();
        DestroyScreen();
        DestroyGameState();
        plat::SetClock(nullptr);
        plat::SetUserDirOverride("");
        plat::SetExecutableDirOverride("");
    }

    mwkKitSurface& BackBuffer() { return screen_->GetDisplay()->GetBackBuffer(); }

    uint64_t FrameHash() { return villagertest::FrameHash(BackBuffer()); }

    TempDir dir_;
    plat::ManualClock clock_;
    testpix::NoWindowSystem noWindow_;
    mwkScreen* screen_ = nullptr;
    std::unique_ptr<CAchievementTracker> tracker_ = std::make_unique<CAchievementTracker>();
};

TEST_F(VillagersWithBanner, TheIslandFrameWithATrophyJustReached) {
    villagertest::PutTwentyVillagers();
    tracker_->AddAchievementProgress(eAchievementTinyBlessing, 1);
    ASSERT_TRUE(tracker_->IsAchievementReached(eAchievementTinyBlessing));
    ASSERT_EQ(tracker_->GetNotice(0), eAchievementTinyBlessing);

    // The island screen's order: the world, the banner, then the overlay effects.
    SeedRandom(5);
    testpix::Fill(BackBuffer(), 0);
    DrawBackgroundTiles(kCamera.x, kCamera.y, 0, 0, 800, 600);
    BeginDrawQueue(mwkPoint(-kCamera.x, -kCamera.y), 1.0f);
    GetVillagerManager().QueueDraws();
    EXPECT_EQ(GetDrawQueue().GetCount(), 20) << "the one indoors is left out";
    FlushDrawQueue();
    tracker_->UpdateAchievementBanner(false);
    EXPECT_TRUE(tracker_->IsBannerShowing());
    EXPECT_EQ(CountEffectsOfType(eEffectYellowSparkle), 9) << "the sparkles";
    DrawOverlayEffects();

    // The title's yellow over the frame.
    const mwkRect probe(0, 0, 1, 1);
    const uint16_t under = testpix::Get(BackBuffer(), 0, 0);
    screen_->FillRect(&probe, mwkColor(250, 230, 0, 255));
    const uint16_t yellow = testpix::Get(BackBuffer(), 0, 0);
    testpix::Set(BackBuffer(), 0, 0, under);
    int title = 0;
    for (int y = kBannerTop; y < kBannerBottom; ++y)
        for (int x = 100; x < 700; ++x)
            title += testpix::Get(BackBuffer(), x, y) == yellow;
    EXPECT_GT(title, 50);

    const std::string png = std::string(QUILLORY_DATA_DIR) + "/villagers_with_banner.png";
    const mwkKitSurface& s = BackBuffer();
    plat::WritePng(png, plat::FrameView{s.Pixels(), s.Width(), s.Height(), s.PitchBytes()});
    EXPECT_EQ(FrameHash(), 0xeaf83c898d31fa0bull) << std::hex << FrameHash();
}

} // namespace
