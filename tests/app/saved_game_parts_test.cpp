// The saved game's table as the program assembles it: the blocks tile the managers' area of
// the payload, the load, the save and a new game walk it in the game's order, and every
// manager's check refuses what its load would refuse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/game_wiring.h"
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/game_state.h"
#include "game/save_payload.h"
#include "game/saved_game_table.h"
#include "ids/item_ids.h"
#include "ids/sound_ids.h"
#include "ids/timed_state_ids.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "progression/buildings.h"
#include "progression/cooking_pot.h"
#include "progression/island_events.h"
#include "progression/puzzles.h"
#include "villagers/villager_manager.h"
#include "world/ambient_sounds.h"
#include "world/camera.h"
#include "world/creatures.h"
#include "world/weather.h"

namespace {

class SavedGamePartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/quillory-parts-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        plat::SetUserDirOverride(dir_);
        plat::SetExecutableDirOverride(dir_);
        clock_.SetCalendarBase(1800000000);
        plat::SetClock(&clock_);
        WireGame();
    }
    void TearDown() override {
        DestroyGameState();
        plat::SetClock(nullptr);
        plat::SetUserDirOverride("");
        plat::SetExecutableDirOverride("");
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    // The names of the parts that take part in one walk, in table order.
    static std::vector<std::string> Walk(bool (*takesPart)(const SavedGamePart&)) {
        std::vector<std::string> names;
        for (const SavedGamePart& part : GetSavedGameTable().GetParts())
            if (takesPart(part)) names.emplace_back(part.name);
        return names;
    }

    // A new game as the program makes it, saved into its payload.
    static std::unique_ptr<GameSavePayload> NewGame() {
        CGameState* state = GetGameState();
        state->ResetGame();
        GetSavedGameTable().SaveAll(state->payload);
        return std::make_unique<GameSavePayload>(state->payload);
    }

    std::string dir_;
    plat::ManualClock clock_;
};

TEST_F(SavedGamePartsTest, TheBlocksTileTheManagersAreaOfThePayload) {
    std::vector<int> owner(kGameSavePayloadSize, 0);
    for (const SavedGamePart& part : GetSavedGameTable().GetParts()) {
        if (part.offset == kNoBlock) continue;
        for (int i = part.offset; i < part.offset + part.size; ++i)
            ++owner[i];
    }
    for (int i = 0; i < kGameSavePayloadSize; ++i) {
        const bool managers = i >= payload::kAchievements && i < payload::kTribeName;
        ASSERT_EQ(owner[i], managers ? 1 : 0) << "payload byte " << i;
    }
}

TEST_F(SavedGamePartsTest, LoadAndNewGameWalkTheGamesOrder) {
    const std::vector<std::string> load = {
        "trophies",          "collectibles", "food", "statistics", "game clock", "puzzles",
        "technology levels", "tech points",  "tips", "villagers",  "settling",   "memorials"};
    EXPECT_EQ(Walk([](const SavedGamePart& p) { return p.load != nullptr; }), load);

    // The memorial list is only cleared, so it may come anywhere among the resets.
    const std::vector<std::string> reset = {
        "trophies",        "ground birds",   "flying creatures", "collision map",
        "collectibles",    "decorations",    "effects",          "food",
        "statistics",      "game clock",     "emitters",         "technology levels",
        "tech points",     "tips",           "villagers",        "weather",
        "island ambience", "puzzle objects", "island events",    "memorials"};
    EXPECT_EQ(Walk([](const SavedGamePart& p) { return p.reset != nullptr; }), reset);

    // Every block is saved, and only blocks are.
    for (const SavedGamePart& part : GetSavedGameTable().GetParts())
        EXPECT_EQ(part.save != nullptr, part.offset != kNoBlock) << part.name;
}

TEST_F(SavedGamePartsTest, ANewGamesSaveLoadsAgainByteForByte) {
    std::unique_ptr<GameSavePayload> game = NewGame();
    ASSERT_TRUE(CheckSavedGame(*game));
    ASSERT_TRUE(GetSavedGameTable().LoadAll(*game));
    GameSavePayload again = *game;
    GetSavedGameTable().SaveAll(again);
    std::vector<uint8_t> a(kGameSavePayloadSize), b(kGameSavePayloadSize);
    EncodePayload(*game, a.data());
    EncodePayload(again, b.data());
    EXPECT_EQ(a, b);
}

// The tribe before leaves no sound behind: not a villager's splash still waiting to be heard,
// nor the ocean's start time or playing flag.
TEST_F(SavedGamePartsTest, ANewGameTakesAFreshSetOfAmbientSounds) {
    NewGame();
    const std::string fresh = GetAmbientSounds().Dump();
    clock_.AdvanceMillis(90 * 1000);
    ASSERT_GE(AddAmbientSound(eSound_Splash1, 3, eAmbientOneShot, 100, 1900, 100.0f, 1.0f), 0);
    CentreCameraOn(1880, 580);
    UpdateAmbientSounds();
    ASSERT_NE(GetAmbientSounds().Dump(), fresh);
    NewGame();
    EXPECT_EQ(GetAmbientSounds().Dump(), fresh);
}

// Nor a hummingbird's visit or the butterflies' meeting points.
TEST_F(SavedGamePartsTest, ANewGameTakesFreshCreatures) {
    NewGame();
    const std::string bird = GetHummingbirds().Dump(), flock = GetButterflies().Dump();
    GetHummingbirds().StartHummingbirdVisit();
    GetButterflies().ReleaseButterflies(4);
    for (int i = 0; i < 60; ++i) {
        GetHummingbirds().UpdateHummingbirds(0, 0);
        GetButterflies().UpdateButterflies();
    }
    ResetHummingbirds();
    ASSERT_NE(GetHummingbirds().Dump(), bird);
    NewGame();
    EXPECT_EQ(GetHummingbirds().Dump(), bird);
    EXPECT_EQ(GetButterflies().Dump(), flock);
}

// Nor a villager or a roll an island event picked.
TEST_F(SavedGamePartsTest, ANewGameTakesFreshIslandEvents) {
    NewGame();
    const std::string fresh = GetIslandEventManager().Dump();
    for (int i = 0; i < 5; ++i)
        GetVillagerManager().SpawnPeep(-1, -1, 0, i % 2, 300);
    GetIslandEventManager().PickEvent();
    ASSERT_NE(GetIslandEventManager().Dump(), fresh);
    NewGame();
    EXPECT_EQ(GetIslandEventManager().Dump(), fresh);
}

// Nor where a building was lifted from or how its hint glowed, nor a herb of its last stew.
TEST_F(SavedGamePartsTest, ANewGameTakesFreshPuzzleObjects) {
    NewGame();
    const std::string fresh = GetPuzzleManager().Dump();
    StartTimedState(eTimedStateWaterBoiling);
    ASSERT_TRUE(GetCookingPot().AddIngredient(eItemSpicyHerb));
    CHut& hut = GetBuilding(2);
    hut.SetHutStage(eStageBroken);
    hut.UpdateHoverText(hut.GetOwnZone());
    hut.PickUp();
    hut.Drag(30, 0);
    hut.Drop();
    ASSERT_NE(GetPuzzleManager().Dump(), fresh);
    NewGame();
    EXPECT_TRUE(GetPuzzleManager().Dump() == fresh);
}

// Nor its fog, whether the new weather starts with a switch or stays sunny without one: the
// chance sounds are free and every effect is as new.
TEST_F(SavedGamePartsTest, ANewGameTakesFreshWeatherEffects) {
    const std::string effects = CFogEffect().Dump() + CSunbeamEffect().Dump() +
                                CRainEffect().Dump() + CLightningEffect().Dump();
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        NewGame();
        GetWeather().SetWeather(1);
        GetWeather().SetWeather(3);
        GetWeather().SetWeather(4);
        ASSERT_TRUE(GetAmbientSounds().IsAmbientSuppressed());
        SeedRandom(seed);
        NewGame();
        EXPECT_FALSE(GetAmbientSounds().IsAmbientSuppressed());
        EXPECT_TRUE(GetFogEffect().Dump() + GetSunbeamEffect().Dump() + GetRainEffect().Dump() +
                        GetLightningEffect().Dump() ==
                    effects);
    }
}

TEST_F(SavedGamePartsTest, EachManagersCheckRefusesWhatItsLoadRefuses) {
    using namespace payload;
    struct Case {
        const char* what;
        int offset;
        int32_t value;
        bool byte;
    } cases[] = {
        {"a negative collectible count", kCollectibles + 4 * 50, -1, false},
        {"a negative region count", kCollectibles + 364, -1, false},
        {"more regions than there is room for", kCollectibles + 364, 9, false},
        {"a tip's shown byte not 0 or 1", kTips + 32 * 5, 2, true},
        {"a tip's arrow-in-world byte not 0 or 1", kTips + 32 * 92 + 20, 7, true},
        {"an instruction below the tips", kTips + 93 * 32, 681, false},
        {"an instruction above the tips", kTips + 93 * 32, 775, false},
        {"a puzzle block of another size", kPuzzles, 596, false},
        {"a memorial with a negative age", kMemorials + 28, -5, false},
        {"a memorial with a best skill of 5", kMemorials + 40, 5, false},
        {"a memorial with a cause of death of -2", kMemorials + 52, -2, false},
        {"a memorial name without its end in 25 bytes", kMemorials + 24, 'x', true},
        {"negative food", kFood, -1, false},
        {"negative tech points", kTechPoints, -1, false},
    };
    std::unique_ptr<GameSavePayload> game = NewGame();
    // A first memorial record that passes, so the memorial cases reach their field.
    uint8_t* memorial = game->memorials;
    std::memset(memorial, 'a', 24); // names are at most 24 characters
    memorial[24] = 0;
    mwkPutI32(memorial + 28, 300);
    mwkPutI32(memorial + 40, -1);
    mwkPutI32(memorial + 52, 2);
    ASSERT_TRUE(CheckSavedGame(*game));
    for (const Case& c : cases) {
        GameSavePayload bad = *game;
        uint8_t* at = reinterpret_cast<uint8_t*>(&bad) + c.offset;
        if (c.byte)
            *at = static_cast<uint8_t>(c.value);
        else
            mwkPutI32(at, c.value);
        EXPECT_FALSE(CheckSavedGame(bad)) << c.what;
    }
    // The edges that pass.
    GameSavePayload edge = *game;
    mwkPutI32(edge.collectibles + 364, 8);
    mwkPutI32(edge.tips + 93 * 32, 774);
    EXPECT_TRUE(CheckSavedGame(edge));
    mwkPutI32(edge.tips + 93 * 32, 682);
    EXPECT_TRUE(CheckSavedGame(edge));
}

} // namespace
