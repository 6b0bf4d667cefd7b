// The puzzles' block of a game with every puzzle under way: saved, loaded into fresh objects and
// saved again, it comes back byte for byte, and the objects hold what they held.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/mwk_saved_file.h"
#include "ids/timed_state_ids.h"
#include "island_fixture.h"
#include "progression/buildings.h"
#include "progression/butterflies_puzzle.h"
#include "progression/cooking_pit.h"
#include "progression/cooking_pot.h"
#include "progression/cutting_tools.h"
#include "progression/fire.h"
#include "progression/fishing.h"
#include "progression/making_cloth.h"
#include "progression/puzzles.h"
#include "progression/soap.h"
#include "progression/stream.h"
#include "progression/tree_puzzles.h"
#include "world/island_world.h"

namespace {

using islandtest::IslandFixture;

class PuzzleBlock : public IslandFixture {
protected:
    static void LoadInto(CPuzzle& puzzle, std::initializer_list<int32_t> words) {
        std::vector<uint8_t> bytes(puzzle.GetSaveSize() + 4 * words.size(), 0);
        int32_t at = 0;
        for (const int32_t w : words) {
            mwkPutI32(bytes.data() + at, w);
            at += 4;
        }
        ASSERT_GT(puzzle.Load(bytes.data()), 0);
    }
    static std::vector<uint8_t> Saved() {
        std::vector<uint8_t> block(kPuzzleBlockSize, 0);
        EXPECT_TRUE(SavePuzzles(block.data(), kPuzzleBlockSize));
        block.resize(4 + GetPuzzleSaveSize());
        return block;
    }
};

TEST_F(PuzzleBlock, AGameWithEveryPuzzleUnderWayRoundTripsByteForByte) {
    ResetAllPuzzles();
    // One step into every puzzle that takes more than one. The pot's and the table's steps
    // count what lies in them, which a saved game does not keep: a loaded game starts with both
    // empty, so only the pot's discovered recipes are under way here.
    for (const int32_t id :
         {ePuzzleFrogRescue, ePuzzleMossyRocks, ePuzzleDecorateTree, ePuzzleFireStarted})
        AdvancePuzzle(id);
    for (int32_t building = 0; building < kBuildingCount; ++building)
        for (int32_t step = 0; step < 100 + building; ++step)
            AdvancePuzzle(ePuzzleHut1 + building);
    // Each object halfway through its own work.
    GetPuzzleStream().ChangeBlockage(-37);
    for (int32_t visit = 0; visit < 3; ++visit)
        GetPuzzleFishing().Work(0);
    GetPuzzleFishing().Work(2);
    LoadInto(GetPuzzleCuttingTools(), {4});
    LoadInto(GetPuzzleMakingCloth(), {2});
    LoadInto(GetPuzzleSoap(), {5});
    LoadInto(GetPuzzleButterflies(), {1, 12345});
    GetPuzzleBranchPruned().AdvanceStage(0);
    GetPuzzleFruitwells().DoStep(0);
    GetPuzzleFruitwells().DoStep(0);
    StartTimedState(GetCookingPot().GetRecipe(0).waterState); // the first recipe's water
    StartTimedState(eTimedStateWaterBoiling);
    GetCookingPot().AddIngredient(eItemSpicyHerb);
    GetCookingPot().AddIngredient(eItemSpicyHerb);
    GetCookingPot().AddIngredient(eItemSpicyHerb);
    GetCookingPot().ComputeResult(); // a recipe found
    GetCookingPot().Empty();
    ASSERT_EQ(GetCookingPot().GetRecipe(0).discovered, 1);
    for (int32_t id = 0; id < ePuzzleCount; ++id)
        if (id != ePuzzleGrandFeast) {
            EXPECT_FALSE(IsPuzzleComplete(id)) << id;
        }

    const std::vector<uint8_t> first = Saved();
    ResetAllPuzzles();
    ASSERT_NE(Saved(), first) << "the fresh objects hold a new game";
    ASSERT_TRUE(LoadPuzzles(first.data()));
    EXPECT_EQ(Saved(), first);

    EXPECT_EQ(GetPuzzleStream().GetBlockage(), 63);
    EXPECT_EQ(GetPuzzleFishing().GetState(), 1);
    EXPECT_EQ(GetPuzzleFishing().GetRepairs(), 1);
    EXPECT_EQ(GetPuzzleCuttingTools().GetTools(), 4);
    EXPECT_EQ(GetPuzzleMakingCloth().GetCloth(), 2);
    EXPECT_EQ(GetPuzzleSoap().GetBars(), 5);
    EXPECT_EQ(GetPuzzleButterflies().GetState(), 1);
    EXPECT_EQ(GetPuzzleButterflies().GetStamp(), 12345);
    EXPECT_EQ(GetPuzzleBranchPruned().GetStage(), 1);
    EXPECT_EQ(GetPuzzleManager().GetProgress(ePuzzleHut1 + 6).progress, 106);
    EXPECT_EQ(GetCookingPot().GetRecipe(0).discovered, 1);
}

} // namespace
