// Whole island frames as the screen draws them: five villagers at work under the HUD, the lens on
// the selected one, and one in the hand. Written to tests/app/shots/ in the build tree for people
// to look at; the checks look at the lens and the hand.
#include <filesystem>
#include <string>

#include "engine/mwk_saved_file.h"
#include "game/tribe_counters.h"
#include "ids/text_ids.h"
#include "ids/timed_state_ids.h"
#include "island_fixture.h"
#include "platform/headless/png_writer.h"
#include "world/decorations.h"
#include "world/island_world.h"
#include "world/weather.h"

namespace {

using islandtest::IslandFixture;

class IslandShots : public IslandFixture {
protected:
    mwkKitSurface& BackBuffer() { return screen_->GetDisplay()->GetBackBuffer(); }

    void Shot(const char* name) {
        const std::string dir = std::string(QUILLORY_DATA_DIR) + "/tests/app/shots";
        std::filesystem::create_directories(dir);
        const mwkKitSurface& s = BackBuffer();
        plat::WritePng(dir + "/" + name,
                       plat::FrameView{s.Pixels(), s.Width(), s.Height(), s.PitchBytes()});
    }

    // Pixels of a rectangle that are not black.
    int32_t Lit(const mwkRect& r) {
        int32_t n = 0;
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x)
                n += testpix::Get(BackBuffer(), x, y) != 0;
        return n;
    }

    void FiveAtWork() {
        const char* names[5] = {"Oro", "Pia", "Tam", "Lune", "Kei"};
        const char* work[5] = {"Researching", "Picking berries", "Fishing", "Building",
                               "Healing someone"};
        const mwkPoint at[5] = {
            {1250, 1150}, {1330, 1180}, {1420, 1140}, {1500, 1210}, {1380, 1260}};
        for (int32_t i = 0; i < 5; ++i) {
            CVillager& v = Put(i, at[i], i == 4 ? 200 : 400 + 40 * i, i % 2, names[i]);
            v.identity.outfit = 3 + 4 * i;
            v.identity.headLook = 2 + 3 * i;
            v.skills.skill[i] = 30.0f + 15.0f * i;
            std::snprintf(v.caption, sizeof(v.caption), "%s", work[i]);
        }
    }
};

TEST_F(IslandShots, FiveAtWorkTheLensAndTheHand) {
    FiveAtWork();
    GetStatusLine().SetStatusText(eSayWelcome, -1);
    Frame();
    Shot("island_five.png");
    const mwkRect lensInside(690, 425, 760, 500);
    const int32_t empty = Lit(lensInside);

    // The lens shows the selected villager close up.
    const mwkPoint p = OnScreen(*GetVillagerManager().GetVillager(1));
    scene_->OnMouse(eMouseDown, p.x, p.y);
    scene_->OnMouse(eMouseUp, p.x, p.y);
    Frame();
    Shot("island_lens.png");
    EXPECT_GT(Lit(lensInside), empty + 1000);

    // Carried: it hangs under the hand, the status line says what it sees.
    CVillager& kei = *GetVillagerManager().GetVillager(4);
    Carry(kei);
    const mwkPoint tam = GetVillagerManager().GetVillager(2)->GetFeetPos();
    const mwkPoint camera = GetCamera().GetPosition();
    const mwkPoint hand(tam.x - camera.x, tam.y - camera.y - 40);
    scene_->OnMouse(eMouseMove, hand.x, hand.y);
    GetCamera().StopCamera();
    Frame(); // hung under the hand
    scene_->OnMouse(eMouseMove, hand.x, hand.y);
    GetCamera().StopCamera();
    Frame();
    Shot("island_carried.png");
    EXPECT_TRUE(kei.IsCarried());
    EXPECT_STREQ(Status(), "Kei sees Tam.");
}

// The waves breaking on the beach over the island's decorations: the food bin, the puddle
// after rain, the rock in the fire.
TEST_F(IslandShots, WavesAndDecorations) {
    GetFood().food = 3000;
    GetWeather().SetWetness(80);
    StartTimedState(eTimedStateRockInFire);
    InitDecorations();
    GetCamera().SetPosition(1000, 760, false);
    auto waveRegion = [this] {
        std::vector<uint16_t> px;
        for (int32_t y = 150; y < 320; ++y)
            for (int32_t x = 600; x < 780; ++x)
                px.push_back(testpix::Get(BackBuffer(), x, y));
        return px;
    };
    // 20 frames in: the waves have faded in to two thirds.
    for (int32_t i = 0; i < 20; ++i)
        Frame();
    Shot("island_waves.png");
    const std::vector<uint16_t> visible = waveRegion();
    // 180 frames in they have run back out of sight.
    for (int32_t i = 0; i < 160; ++i)
        Frame();
    Shot("island_waves_out.png");
    EXPECT_NE(waveRegion(), visible);
    GetWeather().SetWetness(0);
    ClearTimedStates();
}

} // namespace
