// A tribe switch leaves nothing of the tribe before it: tribe A played, then B reached by each
// of the ways a player has (Change Tribe, Start Over, a delete then a new tribe, a new tribe in
// another slot), gives the same managers, frames and saved file as B reached in a fresh
// process. Each way is taken as a player takes it, by clicks and keys at the window: the
// island's Menu button, the main menu, and its tribe dialogs. The clock and the random stream
// are set to the same state as the main menu comes up, before the way's first click, in both
// runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../villagers/twenty_villagers.h"
#include "app/process_state.h"
#include "engine/mwk_button.h"
#include "engine/mwk_random.h"
#include "engine/mwk_saved_file.h"
#include "game/game_clock.h"
#include "game/save_payload.h"
#include "game/statistics.h"
#include "game/tech_levels.h"
#include "game/tribe_counters.h"
#include "ids/item_ids.h"
#include "ids/puzzle_ids.h"
#include "ids/sound_ids.h"
#include "ids/timed_state_ids.h"
#include "ids/tip_ids.h"
#include "ids/trophy_ids.h"
#include "island_fixture.h"
#include "platform/headless/headless_window_system.h"
#include "platform/platform.h"
#include "platform/window_system.h"
#include "progression/buildings.h"
#include "progression/butterflies_puzzle.h"
#include "progression/cooking_pit.h"
#include "progression/cooking_pot.h"
#include "progression/fishing.h"
#include "progression/island_events.h"
#include "progression/puzzles.h"
#include "progression/stream.h"
#include "progression/tips.h"
#include "progression/trophies.h"
#include "screens/main_menu_scene.h"
#include "scripted_player.h"
#include "villagers/memorials.h"
#include "world/ambient_sounds.h"
#include "world/camera.h"
#include "world/collision_map.h"
#include "world/creatures.h"
#include "world/decorations.h"
#include "world/effects.h"
#include "world/emitters.h"
#include "world/island_world.h"
#include "world/items.h"
#include "world/weather.h"

namespace islandtest {
namespace {

constexpr int kSlotA = 1;
constexpr int kSlotB = 2;
constexpr int kScratchSlot = 5; // where the result is saved, in both runs
constexpr uint32_t kDecisiveSeed = 4242;
// The chooser's rows: a row's name field and its Delete button; a dialog's first button is OK.
constexpr int32_t kRowField = 100, kRowDelete = 300, kOk = 1;
constexpr int kMenuFrames = 20;               // the main menu shown before the flow's first click
constexpr int64_t kCalendarBase = 1800000000; // as the island fixture sets it
// The main menu comes up 20 minutes after the program's start, whatever was played before.
constexpr uint64_t kDecisiveMillis = 10000 + 20 * 60 * 1000;

// Every per-tribe manager's own dump, by name.
std::vector<std::pair<std::string, std::string>> ManagerDumps() {
    return {
        {"trophies", GetAchievementTracker().Dump()},
        {"collectibles", DumpCollectibles()},
        {"food", GetFood().Dump()},
        {"statistics", GetStatistics().Dump()},
        {"game clock", GetGameClock().Dump()},
        {"puzzles", GetPuzzleManager().Dump()},
        {"tech levels", GetTechLevels().Dump()},
        {"tech points", GetTechPoints().Dump()},
        {"tips", DumpTips()},
        {"villagers", GetVillagerManager().Dump()},
        {"weather", GetWeather().Dump()},
        {"memorials", GetMemorialList().Dump()},
        {"timed states", DumpIslandWorld()},
        {"game state", GetGameState()->Dump()},
        {"ground birds", GetGroundBirds().Dump()},
        {"decorations", GetIslandDecorations().Dump()},
        {"camera", GetCamera().Dump()},
        {"ambient sounds", GetAmbientSounds().Dump()},
        {"hummingbird", GetHummingbirds().Dump()},
        {"butterflies", GetButterflies().Dump()},
        {"collision map", GetCollisionMap().Dump()},
        {"island events", GetIslandEventManager().Dump()},
        {"effects", GetEffectManager().Dump()},
        {"emitters", GetEffectEmitters().Dump()},
    };
}

// The first line where two dumps differ, for the message.
std::string FirstDifferentLine(const std::string& a, const std::string& b) {
    std::istringstream sa(a), sb(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool moreA = static_cast<bool>(std::getline(sa, la));
        const bool moreB = static_cast<bool>(std::getline(sb, lb));
        if (!moreA && !moreB) return "the same";
        if (la != lb || moreA != moreB)
            return "line " + std::to_string(n) + ": \"" + (moreA ? la : "") + "\" against \"" +
                   (moreB ? lb : "") + "\"";
    }
}

// The offset of the first byte that differs, for the message.
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return "first difference at file offset " + std::to_string(i) + ": " +
                   std::to_string(a[i]) + " against " + std::to_string(b[i]);
    return a.size() == b.size() ? "same bytes" : "sizes differ";
}

// What a tribe is made of after a switch: every manager's dump, the frames drawn and the file
// it saves.
struct TribeDump {
    std::vector<std::pair<std::string, std::string>> managers;
    std::vector<uint64_t> frames;
    std::vector<uint8_t> saved;
};

void ExpectSameTribe(const TribeDump& after, const TribeDump& alone) {
    ASSERT_EQ(after.managers.size(), alone.managers.size());
    for (size_t i = 0; i < after.managers.size(); ++i)
        EXPECT_TRUE(after.managers[i].second == alone.managers[i].second)
            << after.managers[i].first << ": "
            << FirstDifferentLine(after.managers[i].second, alone.managers[i].second);
    EXPECT_EQ(after.frames, alone.frames);
    EXPECT_TRUE(after.saved == alone.saved) << FirstDifference(after.saved, alone.saved);
}

// A way from one tribe to the next: the main menu's button that starts it, the steps in the
// dialogs it opens, and the tribe it leads to.
struct Flow {
    const char* name;
    int32_t menuButton;
    std::vector<ScriptedPlayer::Step> steps;
    const char* tribe;
    int slot;
};

class TribeSwitchTest : public IslandFixture {
protected:
    void TearDown() override {
        LeaveProgram();
        IslandFixture::TearDown();
        plat::SetWindowSystem(nullptr);
    }

    // The process as it is at the program's start, at the same instant every time, with a
    // window, then the island as the fixture builds it and the main menu the loading makes.
    void FreshProgram() {
        LeaveProgram();
        IslandFixture::TearDown();
        ResetProcessState();
        clock_ = plat::ManualClock();
        windows_ = plat::HeadlessWindowSystem();
        plat::SetWindowSystem(&windows_);
        player_ = std::make_unique<ScriptedPlayer>(windows_);
        IslandFixture::SetUp();
        menu_ = std::make_unique<CMainMenuScene>();
    }

    void LeaveProgram() {
        if (menu_ && menu_->IsActive()) SetSceneActive(menu_.get(), false);
        menu_.reset();
        player_.reset();
    }

    // One frame of the program's loop over the island and the main menu: the current screen
    // comes up when it is not, runs, is drawn and shown, and the window's input is taken.
    void AppFrame() {
        const int id = GetGameState()->GetSceneId();
        mwkScene* scene = nullptr;
        if (id == eSceneIsland) scene = scene_;
        if (id == eSceneMainMenu) scene = menu_.get();
        if (scene) {
            if (!scene->IsActive()) SetSceneActive(scene, true);
            scene->Tick();
            scene->Render();
        }
        GetScreen()->PresentFrame();
    }

    void Frames(int n, uint64_t millisEach) {
        for (int i = 0; i < n; ++i) {
            clock_.AdvanceMillis(millisEach);
            Frame();
        }
    }

    // A history of its own for each tribe: who lives and who died, what was done and learnt,
    // the weather and its effects, a timed state, a tip, a trophy's progress, what rang out, the
    // island's creatures and view, the villagers the island events picked, and the puzzles'
    // objects at work: a building moved, fruit falling, a rider chosen, piers and stream cleared,
    // a herb in the boiling pot.
    void Play(int villagers, int32_t puzzle, int techBranch, int tip) {
        CVillagerManager& manager = GetVillagerManager();
        for (int i = 0; i < villagers; ++i)
            manager.SpawnPeep(-1, -1, 0, i % 2, 300 + 40 * i);
        AdvancePuzzle(puzzle);
        RaiseTechLevel(techBranch);
        MarkTipShown(tip);
        AddAchievementProgress(eAchievementSnipsSnails, villagers);
        GetStatistics().AddCrabsFound(villagers);
        GetFood().food += 10 * villagers;
        GetWeather().SetWeather(1);
        Frames(5, 1000);
        GetWeather().SetWeather(3);
        StartTimedState(eTimedStateWorkingWell1 + techBranch);
        if (CVillager* v = manager.GetVillager(villagers - 1))
            v->PlayOwnSound(eSound_Splash1, 1.0f, eAmbientOneShot);
        for (int i = 0; i < villagers; ++i)
            GetGroundBirds().AddGroundBird(1500 + 20 * i, 1100 + 10 * i, i % 2 == 0);
        GetHummingbirds().StartHummingbirdVisit();
        GetButterflies().ReleaseButterflies(villagers);
        GetIslandEventManager().PickEvent();
        GlideCameraTo(200 * villagers, 150 * villagers);
        CHut& hut = GetBuilding(villagers % kBuildingCount);
        hut.SetHutStage(eStageBroken);
        hut.UpdateHoverText(hut.GetOwnZone());
        hut.PickUp();
        hut.Drag(10 * villagers, 0);
        hut.Drop();
        GetPuzzleFruitwells().DropFruit(kPuzzlePoint.x, kPuzzlePoint.y, villagers - 1);
        GetPuzzleButterflies().SetChosenVillager(villagers - 1);
        GetPuzzleFishing().Work(0);
        GetPuzzleStream().Work(0);
        StartTimedState(eTimedStatePotFreshWater);
        StartTimedState(eTimedStateWaterBoiling);
        GetCookingPot().AddIngredient(eItemSpicyHerb + techBranch);
        Frames(30, 1000);
        if (CVillager* dead = manager.GetVillager(0)) {
            dead->physiology.SetHealth(0, eDeathOldAge);
            GetMemorialList().AddMemorial(*dead, -1);
        }
        GetWeather().SetWeather(4);
        Frames(30, 1000);
    }

    void MakeTribe(int slot, const char* name, int villagers, int32_t puzzle, int branch, int tip) {
        FreshProgram();
        CGameState* state = GetGameState();
        state->ResetGame();
        std::snprintf(state->payload.tribeName, sizeof(state->payload.tribeName), "%s", name);
        GetStatistics().SetStartTime(StartTime(slot));
        Play(villagers, puzzle, branch, tip);
        state->profiles.currentSlot = slot;
        ASSERT_TRUE(state->SaveSlot(slot));
    }

    // Both tribes on disk, each made in a process of its own, in a user folder that holds
    // nothing of an earlier run (a profiles file read at start-up brings its clock origin);
    // then a fresh process with A current, as the main menu and its tribe chooser see it.
    void MakeBothTribes() {
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
            std::filesystem::remove_all(entry.path());
        MakeTribe(kSlotB, "Bryn", 3, ePuzzleCuttingTools, 0, eTTipInfo4);
        MakeTribe(kSlotA, "Alder", 7, ePuzzleFireStarted, 2, eTTipInstruct7);
        FreshProgram();
        CGameState* state = GetGameState();
        PlayerProfiles& p = state->profiles;
        p.currentSlot = kSlotA;
        p.used[kSlotA - 1] = p.used[kSlotB - 1] = 1;
        std::snprintf(p.names[kSlotA - 1], sizeof(p.names[kSlotA - 1]), "Alder");
        std::snprintf(p.names[kSlotB - 1], sizeof(p.names[kSlotB - 1]), "Bryn");
        std::snprintf(state->payload.tribeName, sizeof(state->payload.tribeName), "Alder");
        // The chooser tells a switch by the start time it opened with.
        GetStatistics().SetStartTime(StartTime(kSlotA));
        SetSceneActive(scene_, false);
        SetScene(eSceneMainMenu);
    }

    // The island entered from the main menu, as its Play button enters it.
    void EnterIsland() {
        SetScene(eSceneIsland);
        SetSceneActive(scene_, true);
    }

    // Each tribe began at a time of its own, as the start of its story sets it.
    static int32_t StartTime(int slot) { return 100 * slot; }

    std::vector<uint8_t> SavedFile(int slot) {
        std::ifstream in(GetGameState()->GetSavePath(slot), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The switch's result from the decisive click on: the island, when it shows, left by its
    // Menu button; the clock and the stream set; the flow clicked and typed through the main
    // menu and its dialogs; the island entered again, frames drawn, then saved.
    void DumpAfter(const Flow& flow, TribeDump* dump) {
        if (scene_->IsActive()) {
            player_->Click(windows_.FrameNumber(),
                           ScriptedPlayer::PointOn(scene_->GetButton(CIslandScene::eButtonMenu)));
            for (int n = 0; n < 100 && GetGameState()->GetSceneId() != eSceneMainMenu; ++n)
                AppFrame();
            ASSERT_EQ(GetGameState()->GetSceneId(), eSceneMainMenu) << "the island's Menu button";
        }
        ASSERT_FALSE(menu_->IsActive());
        // From the menu's first frame on both runs are the same program: the same clock, the
        // same stream and the same input. The window's frame periods repeat every three frames,
        // so it waits (nothing runs) until the same one is next in both.
        while (windows_.FrameNumber() % 3 != 0)
            GetScreen()->PresentFrame();
        ASSERT_LE(clock_.MonotonicMicros(), kDecisiveMillis * 1000) << "played too long";
        clock_ = plat::ManualClock();
        clock_.SetCalendarBase(kCalendarBase);
        clock_.AdvanceMillis(kDecisiveMillis);
        SeedRandom(kDecisiveSeed);
        for (int n = 0; n < kMenuFrames; ++n)
            AppFrame();
        player_->Click(windows_.FrameNumber(),
                       ScriptedPlayer::PointOn(menu_->GetButton(flow.menuButton)));
        for (const ScriptedPlayer::Step& step : flow.steps)
            player_->Then(step);
        // A menu still up once the steps are taken is left by its Play button, as a player
        // leaves it.
        CGameState* state = GetGameState();
        bool played = false;
        for (int n = 0; n < 2000 && state->GetSceneId() == eSceneMainMenu; ++n) {
            if (!played && player_->StepsTaken() && GetCurrentScene() == menu_.get()) {
                player_->Click(windows_.FrameNumber(),
                               ScriptedPlayer::PointOn(menu_->GetButton(CMainMenuScene::ePlay)));
                played = true;
            }
            AppFrame();
        }
        ASSERT_NE(state->GetSceneId(), eSceneMainMenu) << "the menu never went on";
        ASSERT_TRUE(player_->StepsTaken());
        ASSERT_STREQ(state->payload.tribeName, flow.tribe);
        ASSERT_EQ(state->profiles.currentSlot, flow.slot);

        EnterIsland();
        for (int n = 0; n < 30; ++n) {
            clock_.AdvanceMillis(100);
            Frame();
            if (n % 10 == 9)
                dump->frames.push_back(
                    villagertest::FrameHash(screen_->GetDisplay()->GetBackBuffer()));
        }
        dump->managers = ManagerDumps();
        EXPECT_TRUE(state->SaveSlot(kScratchSlot));
        dump->saved = SavedFile(kScratchSlot);
    }

    plat::HeadlessWindowSystem windows_;
    std::unique_ptr<ScriptedPlayer> player_;
    std::unique_ptr<CMainMenuScene> menu_;
};

using Player = ScriptedPlayer;

// The ways from one tribe to the next, as a player takes them.
const std::vector<Flow>& Flows() {
    static const std::vector<Flow> flows = {
        // The tribe chooser's row of another tribe, then OK.
        {"change tribe",
         CMainMenuScene::eChangeTribe,
         {Player::ClickOn(kRowField + kSlotB - 1), Player::ClickOn(kOk)},
         "Bryn",
         kSlotB},
        // The main menu's Start Over, answered OK.
        {"start over", CMainMenuScene::eStartOver, {Player::ClickOn(kOk)}, "Alder", kSlotA},
        // The chooser's Delete on the current tribe, confirmed, then a new name typed into its
        // row, and Escape.
        {"delete then new",
         CMainMenuScene::eChangeTribe,
         {Player::ClickOn(kRowDelete + kSlotA - 1), Player::ClickOn(kOk),
          Player::ClickOn(kRowField + kSlotA - 1), Player::Type("Cedar\r"),
          Player::Press(plat::kVkEscape)},
         "Cedar",
         kSlotA},
        // A new tribe typed into the chooser's first free row, and Escape.
        {"new tribe after it",
         CMainMenuScene::eChangeTribe,
         {Player::ClickOn(kRowField + 2), Player::Type("Cedar\r"), Player::Press(plat::kVkEscape)},
         "Cedar",
         3},
    };
    return flows;
}

// What outlives a tribe by the game's own rules is left out of the comparison: a trophy keeps
// the time it was first reached whatever tribe reached it, and a free memorial record keeps
// the bytes of the dead who lay there (a new game frees a record by its age alone).
void ForgetWhatOutlivesATribe(TribeDump& dump) {
    constexpr size_t kAgeHex = 2 * 28, kAgeHexSize = 2 * 4;
    for (auto& [name, text] : dump.managers) {
        std::istringstream lines(text);
        std::string kept, line;
        while (std::getline(lines, line)) {
            if (name == "trophies" && line.rfind("timeReached=", 0) == 0) continue;
            const size_t value = line.find('=') + 1;
            if (name == "memorials" && line.rfind("memorial", 0) == 0 &&
                line.compare(value + kAgeHex, kAgeHexSize, std::string(kAgeHexSize, '0')) == 0)
                line.resize(value);
            kept += line + "\n";
        }
        text = kept;
    }
    constexpr size_t kHeader = 12;
    auto forget = [&](size_t at, size_t size) {
        for (size_t i = at; i < at + size && i < dump.saved.size(); ++i)
            dump.saved[i] = 0;
    };
    for (int32_t id = 0; id < eAchievementCount; ++id)
        forget(kHeader + payload::kAchievements + id * 12 + 8, 4);
    for (int32_t i = 0; i < kMemorialCount; ++i) {
        const size_t record = kHeader + payload::kMemorials + i * kMemorialRecordSize;
        if (record + 32 <= dump.saved.size() && mwkGetI32(dump.saved.data() + record + 28) == 0)
            forget(record, kMemorialRecordSize);
    }
}

TEST_F(TribeSwitchTest, EveryWayToTheNextTribeLeavesNothingOfTheOneBefore) {
    for (const Flow& flow : Flows()) {
        SCOPED_TRACE(flow.name);
        // Alone: a fresh process, where only A's slot, name and start time are known, takes the
        // step.
        MakeBothTribes();
        TribeDump alone;
        DumpAfter(flow, &alone);
        if (HasFatalFailure()) return;
        // After A: A loaded and played a while, then the same step.
        MakeBothTribes();
        ASSERT_TRUE(GetGameState()->LoadSlot(kSlotA));
        EnterIsland();
        Play(4, ePuzzleFishingRepaired, 1, eTTipInstruct9);
        TribeDump after;
        DumpAfter(flow, &after);
        if (HasFatalFailure()) return;
        ForgetWhatOutlivesATribe(alone);
        ForgetWhatOutlivesATribe(after);
        ExpectSameTribe(after, alone);
    }
}

} // namespace
} // namespace islandtest
