// The puzzle objects' own saved bytes, each object's described once: what its Save writes, its
// Load reads, refuses and repairs, and its Check tests. The objects let this struct see the
// members they keep.
#pragma once

#include <cstdint>

#include "engine/mwk_record_layout.h"
#include "game/game_clock.h"
#include "progression/buildings.h"
#include "progression/butterflies_puzzle.h"
#include "progression/cooking_pit.h"
#include "progression/cooking_pot.h"
#include "progression/cutting_tools.h"
#include "progression/fire.h"
#include "progression/fishing.h"
#include "progression/making_cloth.h"
#include "progression/soap.h"
#include "progression/stream.h"
#include "progression/tree_puzzles.h"
#include "world/collision_map.h"

// A timer is saved as its raw deadline.
template <> struct mwk_record::Codec<CGameTimer> {
    static constexpr int kSize = 4;
    static void Put(uint8_t* p, const CGameTimer& t) { mwkPutU32(p, t.GetDeadline()); }
    static void Get(const uint8_t* p, CGameTimer& t) { t.SetDeadline(mwkGetU32(p)); }
};

struct PuzzleObjectLayouts {
    template <class T> using Clamp = mwk_record::Repaired<mwk_record::Range<T>>;
    static constexpr mwk_record::Range<uint8_t> kFlag{0, 1};
    static constexpr Clamp<int32_t> kPercent{{0, 100}};

    // A damaged file may hold any numbers: positions stay near the island and the steps within
    // the building's, so that no sum overflows. The smoke emitter is written, and a load starts
    // without one.
    static constexpr auto kHut = [] {
        using H = CHut;
        constexpr Clamp<int32_t> near{{-kIslandPixels, 2 * kIslandPixels}};
        return mwk_record::MakeLayout<H, kBuildingSaveSize>(
            MWK_FIELD(H, 0, position_.x, near), MWK_FIELD(H, 4, position_.y, near),
            MWK_FIELD(H, 8, workStarted_, kFlag), mwk_record::Mark<H, 3>{"padding", 9, 0},
            MWK_FIELD(H, 12, stage_, mwk_record::Range<int32_t>{eStageBuilt, eStageLocked}),
            MWK_FIELD(H, 16, stepsLeftAtStart_, Clamp<int32_t>{{0, kBuildingSteps}}),
            MWK_FIELD(H, 20, smokeEmitter_),
            MWK_FIELD(H, 24, shownStage_, Clamp<int32_t>{{-1, 3}}));
    }();

    static constexpr auto kButterflies = [] {
        using B = CPuzzleButterflies;
        return mwk_record::MakeLayout<B, kButterfliesSaveSize>(
            MWK_FIELD(B, 0, state_), MWK_FIELD(B, 4, stamp_), MWK_FIELD(B, 8, released_),
            mwk_record::Mark<B, 3>{"padding", 9, 0});
    }();

    static constexpr auto kFruitwells = [] {
        using F = CPuzzleFruitwells;
        return mwk_record::MakeLayout<F, kPitSaveSize>(
            MWK_FIELD(F, 0, state_, Clamp<int32_t>{{ePitRubble, ePitRestored}}),
            MWK_FIELD(F, 4, debris_, kPercent));
    }();

    // The count picks places from a table of six: a damaged one is held to the table.
    static constexpr auto kCuttingTools = [] {
        using C = CPuzzleCuttingTools;
        return mwk_record::MakeLayout<C, kToolsSaveSize>(
            MWK_FIELD(C, 0, tools_, Clamp<int32_t>{{0, kToolsMax}}));
    }();

    // Bytes 2..3 and 8..11 are not written.
    static constexpr auto kFire = [] {
        using F = CPuzzleFire;
        return mwk_record::MakeLayout<F, kFireSaveSize>(
            MWK_FIELD(F, 0, kindling_, kFlag), MWK_FIELD(F, 1, firewood_, kFlag),
            mwk_record::Skip<F, 2>{"unused1", 2}, MWK_FIELD(F, 4, burnTimer_),
            mwk_record::Skip<F, 4>{"unused2", 8}, MWK_FIELD(F, 12, totalBurnTime_),
            MWK_FIELD(F, 16, lastRemaining_));
    }();

    // The draws pick pictures by state and repairs: damaged values are held to their ranges.
    static constexpr auto kFishing = [] {
        using F = CPuzzleFishing;
        return mwk_record::MakeLayout<F, kFishingSaveSize>(
            MWK_FIELD(F, 0, state_, Clamp<int32_t>{{0, 4}}), MWK_FIELD(F, 4, debris_, kPercent),
            MWK_FIELD(F, 8, repairs_, Clamp<int32_t>{{0, kFishingRepairs}}));
    }();

    static constexpr auto kMakingCloth = [] {
        using M = CPuzzleMakingCloth;
        return mwk_record::MakeLayout<M, kClothSaveSize>(
            MWK_FIELD(M, 0, cloth_, Clamp<int32_t>{{0, kClothMax}}));
    }();

    static constexpr auto kSoap = [] {
        using S = CPuzzleSoap;
        return mwk_record::MakeLayout<S, kSoapSaveSize>(
            MWK_FIELD(S, 0, bars_, Clamp<int32_t>{mwk_record::AtLeast(0)}));
    }();

    static constexpr auto kStream = [] {
        using S = CPuzzleStream;
        return mwk_record::MakeLayout<S, kStreamSaveSize>(
            MWK_FIELD(S, 0, state_, mwk_record::Range<int32_t>{0, 1}),
            MWK_FIELD(S, 4, blockage_, mwk_record::Range<int32_t>{0, 100}));
    }();

    // The load keeps the game's own recipes and takes only their flags: no rule here, the
    // count is judged where the flags are taken.
    static constexpr auto kCookingPot = [] {
        using P = PotSavedBlock;
        return mwk_record::MakeLayout<P, kPotSaveSize>(
            MWK_FIELD(P, 0, discovered), MWK_FIELD(P, kPotRecipeCapacity, recipeCount));
    }();

    static constexpr auto kBranchPruned = [] {
        using B = CPuzzleBranchPruned;
        return mwk_record::MakeLayout<B, kBranchSaveSize>(
            MWK_FIELD(B, 0, stage_, Clamp<int32_t>{{0, 3}}));
    }();
};

MWK_CHECK_LAYOUT(PuzzleObjectLayouts::kHut);
MWK_CHECK_LAYOUT(PuzzleObjectLayouts::kButterflies);
MWK_CHECK_LAYOUT(PuzzleObjectLayouts::kFruitwells);
MWK_CHECK_LAYOUT(PuzzleObjectLayouts::kCuttingTools);
MWK_CHECK_LAYOUT(PuzzleObjectLayouts::kFire);
MWK_CHECK_LAYOUT(PuzzleObjectLayouts::kFishing);
MWK_CHECK_LAYOUT(PuzzleObjectLayouts::kMakingCloth);
MWK_CHECK_LAYOUT(PuzzleObjectLayouts::kSoap);
MWK_CHECK_LAYOUT(PuzzleObjectLayouts::kStream);
MWK_CHECK_LAYOUT(PuzzleObjectLayouts::kBranchPruned);
MWK_CHECK_LAYOUT(PuzzleObjectLayouts::kCookingPot);

// An object's Save: nothing when the room is short of its bytes.
template <class Layout, class T>
int32_t SaveByLayout(const Layout& layout, const T& object, uint8_t* out, int32_t room) {
    if (room < layout.kSize) return 0;
    layout.Encode(object, out);
    return layout.kSize;
}

// An object's Load: -1 for bytes a rule refuses, else every field read and the repaired ones
// brought into range.
template <class Layout, class T>
int32_t LoadByLayout(const Layout& layout, T& object, const uint8_t* data) {
    if (!layout.DecodeChecked(data, object)) return -1;
    layout.BringInRange(object);
    return layout.kSize;
}
