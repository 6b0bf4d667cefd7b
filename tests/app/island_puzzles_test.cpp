// The fire, a hut and the stream on the island screen over the generated data, one seeded
// scenario: frames are written to tests/app/shots/ in the build tree for people to look at.
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/mwk_saved_file.h"
#include "game/save_payload.h"
#include "game/saved_game_table.h"
#include "ids/item_ids.h"
#include "ids/map_spot_ids.h"
#include "island_fixture.h"
#include "platform/headless/png_writer.h"
#include "progression/buildings.h"
#include "progression/fire.h"
#include "progression/puzzles.h"
#include "progression/stream.h"
#include "world/emitters.h"

namespace {

using islandtest::IslandFixture;

constexpr int32_t kHut1 = 0, kLoveShack = 4;

class IslandPuzzles : public IslandFixture {
protected:
    void SetUp() override {
        IslandFixture::SetUp();
        ResetAllPuzzles();
        LoadPuzzleGraphics();
        SkipTutorialTips(true); // no tip pop-up over the frames
    }
    void TearDown() override {
        ResetAllPuzzles();
        ReleasePuzzleGraphics();
        IslandFixture::TearDown();
    }
    void Shot(const char* name) {
        const std::string dir = std::string(QUILLORY_DATA_DIR) + "/tests/app/shots";
        std::filesystem::create_directories(dir);
        const mwkKitSurface& s = screen_->GetDisplay()->GetBackBuffer();
        plat::WritePng(dir + "/" + name,
                       plat::FrameView{s.Pixels(), s.Width(), s.Height(), s.PitchBytes()});
    }
    void Look(mwkPoint at) {
        GetCamera().SetPosition(at.x - 400, at.y - 300, false);
        GetCamera().StopCamera();
        Frame();
    }
    void Advance(uint32_t seconds) { clock_.AdvanceMillis(uint64_t{seconds} * 1000); }
    static int32_t BlockedCellsOfZone(int32_t zone) {
        int32_t n = 0;
        for (int32_t row = 0; row < kMapCellsAcross; ++row)
            for (int32_t column = 0; column < kMapCellsAcross; ++column) {
                const MapCell c = GetCollisionMap().GetCell(row, column);
                n += c.zoneA == zone && c.blocked;
            }
        return n;
    }
    static mwkPoint CellOfZone(int32_t zone) {
        mwkPoint p;
        EXPECT_TRUE(FindCell([&](const MapCell& c, mwkPoint) { return c.zoneA == zone; }, &p))
            << zone;
        return p;
    }
};

TEST_F(IslandPuzzles, TheFireAHutAndTheStream) {
    Frame(); // the buildings that need nothing are placed
    CVillager& v = Put(0, CellOfZone(eSpotFirePit));

    // The fire: lit, refuelled with 10 seconds left, burnt out.
    CPuzzleFire& fire = GetPuzzleFire();
    fire.PutDownItem(v, eItemFirewood);
    fire.PutDownItem(v, eItemDryGrass);
    Look(kFirePuzzlePoint);
    Shot("fire_laid.png");
    PuzzleVillagerAction(ePuzzleFireStarted, v, -1);
    EXPECT_TRUE(IsFireBurning());
    EXPECT_GT(BlockedCellsOfZone(eSpotFlames), 0) << "the flames block the pit";
    Look(kFirePuzzlePoint);
    Shot("fire_burning.png");
    Advance(kFireBurnSeconds - 10);
    EXPECT_EQ(fire.GetTimeLeft(), 10);
    fire.PutDownItem(v, eItemFirewood);
    EXPECT_EQ(fire.GetTimeLeft(), kFireBurnSeconds);
    Advance(kFireBurnSeconds + 1);
    Look(kFirePuzzlePoint);
    EXPECT_FALSE(IsFireBurning());
    EXPECT_FALSE(fire.HasFirewood());
    Shot("fire_out.png");

    // A hut through its stages.
    CHut& hut = GetBuilding(kHut1);
    ASSERT_EQ(hut.GetHutStage(), eStageBroken);
    Look(hut.GetPosition() + mwkPoint(100, 100));
    Shot("hut_broken.png");
    v.SetFeetPos(CellOfZone(hut.GetWorkZone()).x, CellOfZone(hut.GetWorkZone()).y);
    struct Edge {
        int32_t left, stage;
        const char* shot;
    };
    for (const Edge e : {Edge{1601, eStageBroken, nullptr}, Edge{1600, eStageHalfBuilt, nullptr},
                         Edge{251, eStageHalfBuilt, "hut_half.png"},
                         Edge{250, eStageAlmostDone, "hut_almost.png"}}) {
        while (GetPuzzleStepsLeft(hut.GetPuzzleId()) > e.left)
            PuzzleVillagerAction(hut.GetPuzzleId(), v, -1);
        SetPuzzleStepsLeft(hut.GetPuzzleId(), e.left);
        EXPECT_EQ(hut.GetHutStage(), e.stage) << e.left;
        Look(hut.GetPosition() + mwkPoint(100, 100));
        if (e.shot) Shot(e.shot);
    }
    while (!hut.IsBuilt())
        PuzzleVillagerAction(hut.GetPuzzleId(), v, -1);
    Look(hut.GetPosition() + mwkPoint(100, 100));
    Shot("hut_built.png");

    // The love shack lifted onto the hut and dropped: it finds the nearest free site.
    CHut& shack = GetBuilding(kLoveShack);
    ASSERT_TRUE(IsBuildingMovableAt(shack.GetOwnZone()));
    PickUpBuildingAt(shack.GetOwnZone());
    const mwkPoint onHut = hut.GetPosition() - shack.GetPosition();
    // Half way it is seen in the hand, tinted by whether it may land there.
    DragBuildings(onHut.x / 2, onHut.y / 2);
    Look(shack.GetPosition() + mwkPoint(100, 100));
    Shot("shack_lifted.png");
    DragBuildings(onHut.x - onHut.x / 2, onHut.y - onHut.y / 2);
    EXPECT_FALSE(shack.IsSiteFreeNow());
    Look(hut.GetPosition() + mwkPoint(100, 100));
    Shot("shack_on_hut.png");
    DropBuildings();
    EXPECT_FALSE(shack.IsLifted());
    EXPECT_NE(shack.GetPosition(), hut.GetPosition());
    Look(shack.GetPosition() + mwkPoint(100, 100));
    Shot("shack_dropped.png");

    // The stream cleared and the keystone set.
    CPuzzleStream& stream = GetPuzzleStream();
    Look(mwkPoint(1450, 450));
    Shot("stream_blocked.png");
    while (stream.GetBlockage() > 0)
        stream.Work(0);
    stream.Work(1);
    EXPECT_TRUE(stream.IsRestored());
    EXPECT_EQ(GetPondWaterClass(), 2);
    Look(mwkPoint(1450, 450));
    Shot("stream_restored.png");
    Look(mwkPoint(700, 650));
    Shot("keystone_set.png");

    // The saved game: the puzzle block comes back byte for byte, and a hut's stage of 5 fails
    // the load before any block is taken.
    auto saved = std::make_unique<GameSavePayload>();
    GetSavedGameTable().SaveAll(*saved);
    ASSERT_TRUE(GetSavedGameTable().CheckAll(*saved));
    ASSERT_TRUE(LoadPuzzles(saved->puzzles));
    ClearEmitters(); // as a load does; the built hut's chimney smokes again in the next frame
    Frame();
    auto again = std::make_unique<GameSavePayload>(*saved);
    GetSavedGameTable().SaveAll(*again);
    EXPECT_EQ(std::memcmp(saved->puzzles, again->puzzles, 596), 0);
    constexpr int32_t kHut1Stage = 400 + 12;
    mwkPutI32(again->puzzles + kHut1Stage, 5);
    EXPECT_FALSE(GetSavedGameTable().CheckAll(*again));
}

} // namespace
