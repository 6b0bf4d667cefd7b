// The first island frames after a tribe of 150 is loaded in a fresh start of the program: the
// splash, the loading screen's steps (which open the island for a tribe whose game has begun),
// then the first 30 frames on the island (update, draw and present), each timed on its own: the
// worst, the first and the median, and the loading screen's slowest frame. A first run in the
// same user folder makes the tribe, sends each villager across the island and saves, so every
// measured start reads the tribe and decodes every picture afresh. Pictures come from the
// generated data folder beside the benchmark program's folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <system_error>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/game_app.h"
#include "app/game_wiring.h"
#include "engine/mwk_button.h"
#include "engine/mwk_events.h"
#include "engine/mwk_fade_panel_dialog.h"
#include "engine/mwk_random.h"
#include "engine/mwk_scene.h"
#include "engine/mwk_screen.h"
#include "game/game_state.h"
#include "ids/scene_ids.h"
#include "platform/clock.h"
#include "platform/headless/headless_window_system.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "screens/main_menu_scene.h"
#include "screens/tip_popup.h"
#include "villagers/villager_manager.h"
#include "world/collision_map.h"

namespace {

constexpr int kMeasuredFrames = 30;
constexpr int kWalkFrames = 300; // the saved tribe's time on the island before its save

using Clock = std::chrono::steady_clock;

class ProgramRun {
public:
    ProgramRun(plat::HeadlessWindowSystem& windows) : windows_(windows) {
        windows_.SetFrameObserver([this](int, const plat::FrameView&) { OnFrame(); });
    }
    ~ProgramRun() { windows_.SetFrameObserver(nullptr); }

    bool Start() {
        CreateGameState();
        app_ = new CGameApp();
        mwkScreen* screen = GetScreen();
        return screen && app_->Init();
    }
    void Stop() {
        if (!app_) return;
        app_->Shutdown();
        delete app_;
        app_ = nullptr;
        DestroyGameState();
        DestroyEventRouter();
    }

    void Frame() {
        app_->Update();
        app_->Draw();
        ownPresent_ = true;
        GetScreen()->PresentFrame();
        ownPresent_ = false;
    }
    bool RunUntil(int scene, int limit) {
        for (int n = 0; n < limit && Scene() != scene; ++n)
            Frame();
        return Scene() == scene;
    }
    void SkipTheSplash() {
        for (int n = 0; n < 100 && Scene() == eSceneSplash; ++n) {
            const int frame = windows_.FrameNumber();
            windows_.MouseMove(frame, 400, 300);
            windows_.MouseDown(frame, 400, 300);
            windows_.MouseUp(frame, 400, 300);
            Frame();
        }
    }
    bool ReachTheMenu() {
        SkipTheSplash();
        if (!RunUntil(eSceneMainMenu, 600)) return false;
        Frame();
        return Menu() != nullptr;
    }
    CMainMenuScene* Menu() const { return dynamic_cast<CMainMenuScene*>(GetCurrentScene()); }
    int Scene() const { return GetGameState()->GetSceneId(); }

private:
    // A modal dialog's frames (the welcome tip, an island event): answered as a player would.
    void OnFrame() {
        if (ownPresent_) {
            dialogFrames_ = 0;
            return;
        }
        auto* panel = dynamic_cast<mwkFadePanelDialog*>(GetCurrentScene());
        if (panel && (panel->IsFadingIn() || panel->IsFadingOut() || panel->IsDone())) return;
        if (++dialogFrames_ % 15 != 0) return;
        if (auto* tip = dynamic_cast<CTutorialTipPopup*>(panel)) {
            tip->OnSystem(eControlClicked, tip->GetOkButton()->GetId());
        } else {
            windows_.KeyDown(windows_.FrameNumber(), plat::kVkEscape);
            windows_.KeyUp(windows_.FrameNumber(), plat::kVkEscape);
        }
    }

    plat::HeadlessWindowSystem& windows_;
    CGameApp* app_ = nullptr;
    bool ownPresent_ = false;
    int dialogFrames_ = 0;
};

// A new tribe of every slot, started from the menu, a while on the island, saved.
bool MakeTheTribe(ProgramRun& run) {
    if (!run.ReachTheMenu()) return false;
    CGameState* state = GetGameState();
    state->MakeNewTribe(0, "Bench");
    CVillagerManager& manager = GetVillagerManager();
    while (manager.FindFreeSlot() != -1) {
        const int32_t years = 6 + Random(38);
        const int32_t age = years * 20;
        const mwkPoint feet =
            GetCollisionMap().RandomFreePointInRect(1100, 1000, 400, 400, age >= kChildAge, true);
        manager.SpawnPeepAt(-1, -1, 0, Random(2), age, nullptr, nullptr, 0, 0, 0, 0, feet.x, feet.y,
                            false);
    }
    state->StartNewTribe(run.Menu(), true);
    run.Menu()->OnSystem(eControlClicked, CMainMenuScene::ePlay);
    if (!run.RunUntil(eSceneIsland, 60)) return false;
    for (int n = 0; n < kWalkFrames; ++n)
        run.Frame();
    // Saved on their way across the island, each to a place of its own.
    for (int32_t i = 0; i < kVillagerSlots; ++i) {
        CVillager* v = manager.GetVillager(i);
        if (!v) continue;
        const mwkPoint p = GetCollisionMap().RandomFreePointInRect(0, 0, 3000, 3000, false, true);
        v->ClearActions();
        v->actions.QueueWalkTo(p.x, p.y, 100, false);
        v->BeginActions();
    }
    for (int n = 0; n < 3; ++n)
        run.Frame();
    return state->SaveGame();
}

// Each start of the program runs in a child of its own, as a start on its own would: nothing of
// one start (pictures, singletons) is left for the next. The child writes its frame times to
// the pipe and ends.
template <typename Body> bool RunInChild(Body body, std::vector<double>* frames) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(fds[0]);
        plat::ManualClock clock;
        clock.SetCalendarBase(1800000000);
        plat::SetClock(&clock);
        plat::HeadlessWindowSystem windows;
        plat::SetWindowSystem(&windows);
        SeedRandom(5);
        WireGame();
        ProgramRun run(windows);
        std::vector<double> times;
        const bool ok = run.Start() && body(run, &times);
        run.Stop();
        const size_t bytes = times.size() * sizeof(double);
        if (ok && write(fds[1], times.data(), bytes) != static_cast<ssize_t>(bytes)) _exit(1);
        _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    double value = 0;
    while (read(fds[0], &value, sizeof(value)) == static_cast<ssize_t>(sizeof(value)))
        if (frames) frames->push_back(value);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The start of a program whose tribe has begun its game: the loading screen opens the island.
bool LoadAndTime(ProgramRun& run, std::vector<double>* frames) {
    run.SkipTheSplash();
    double loading = 0;
    for (int n = 0; n < 600 && run.Scene() != eSceneIsland; ++n) {
        const Clock::time_point start = Clock::now();
        run.Frame();
        loading = std::max(loading, std::chrono::duration<double>(Clock::now() - start).count());
    }
    if (run.Scene() != eSceneIsland) return false;
    if (GetVillagerManager().CountPopulation() != kVillagerSlots) return false;
    for (int n = 0; n < kMeasuredFrames; ++n) {
        const Clock::time_point start = Clock::now();
        run.Frame();
        frames->push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    frames->push_back(loading); // last: the loading screen's slowest frame
    return true;
}

void BM_FirstIslandFramesAfterLoad(benchmark::State& state) {
    char folder[] = "/tmp/island-load-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    plat::SetUserDirOverride(folder);
    if (!RunInChild([](ProgramRun& run, std::vector<double>*) { return MakeTheTribe(run); },
                    nullptr)) {
        state.SkipWithError("the tribe was not made");
        return;
    }
    double worst = 0, first = 0, median = 0, loadingWorst = 0;
    for (auto _ : state) {
        std::vector<double> frames;
        if (!RunInChild(LoadAndTime, &frames) || frames.size() != kMeasuredFrames + 1) {
            state.SkipWithError("the tribe was not loaded onto the island");
            break;
        }
        loadingWorst = std::max(loadingWorst, frames.back());
        frames.pop_back();
        state.SetIterationTime(std::accumulate(frames.begin(), frames.end(), 0.0));
        first = std::max(first, frames.front());
        std::sort(frames.begin(), frames.end());
        worst = std::max(worst, frames.back());
        median = std::max(median, frames[frames.size() / 2]);
    }
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["first_ms"] = first * 1e3;
    state.counters["median_ms"] = median * 1e3;
    state.counters["loading_worst_ms"] = loadingWorst * 1e3;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_FirstIslandFramesAfterLoad)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
