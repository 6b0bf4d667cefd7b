// A soak run: the wired game on the island with a full tribe of 150, on the headless backend,
// for hours of game time as fast as the machine goes. Every frame is updated and drawn at a
// fixed step of 1/30 s; the weather runs its own schedule. Every period (an hour unless told,
// and never longer than a quarter of the run, so that any run has at least four) the game is
// saved through the autosave's path, the island is left for the main menu, the tribe is loaded
// back the way the tribe chooser loads it, and Play goes on. So that the smoke and the rain get
// their share, the fire pit is lit at the start of every period when it does not burn, and the
// rain starts half-way through.
//
//   quillory-soak [--hours H] [--period MINUTES] [--seed N] [--user-dir DIR] [--data-dir DIR]
//                 [--keep]
//
// --hours H           game hours to run, fractions allowed (default 4)
// --period MINUTES    game minutes between save-and-load cycles and report lines (default 60,
//                     at most a quarter of the run)
// --seed N            the random numbers' seed (default 1)
// --user-dir DIR      the per-user folder (saves, log); default a fresh folder under /tmp,
//                     removed at the end unless --keep
// --data-dir DIR      the folder standing in for the executable's (mwk.ini and the data)
//
// It reports, per period and for the whole run: resident memory, the effect, emitter and
// ambient sound slots in use, the population, the weather's changes, and the wall time of a
// frame (update, draw and present) as median and 99th percentile. A villager whose behaviour
// and current action stay the same for more than 10 game minutes is stuck and listed.
//
// Exit status: 0 clean; 1 when a villager was stuck, a save or load failed or lost villagers,
// a dialog could not be answered, resident memory after the last period's load is more than
// 8 MiB above that after the first (soak::RisesBeyond), or a reading keeps growing
// (soak::KeepsGrowing over one reading per period: resident memory after the period's load,
// with a tolerance of 2 MiB; and for each slot set the fewest slots in use in the second half of
// the period, with none, or the set full then); 2 for bad arguments or a start that never
// reached the island.
// The memory rule is for the release build: a sanitizer build holds freed memory back, so its
// resident size rises every period by design.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_wiring.h"
#include "app/island_scene.h"
#include "engine/mwk_button.h"
#include "engine/mwk_display.h"
#include "engine/mwk_events.h"
#include "engine/mwk_fade_panel_dialog.h"
#include "engine/mwk_random.h"
#include "engine/mwk_scene.h"
#include "engine/mwk_screen.h"
#include "engine/mwk_widget.h"
#include "engine/mwk_window.h"
#include "game/game_state.h"
#include "game/statistics.h"
#include "ids/scene_ids.h"
#include "platform/clock.h"
#include "platform/headless/headless_window_system.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "progression/fire.h"
#include "progression/island_events.h"
#include "progression/puzzles.h"
#include "screens/clothes_chooser_dialog.h"
#include "screens/main_menu_scene.h"
#include "screens/message_dialog.h"
#include "screens/tip_popup.h"
#include "tools/soak/soak_stats.h"
#include "villagers/villager_manager.h"
#include "world/ambient_sounds.h"
#include "world/collision_map.h"
#include "world/effects.h"
#include "world/emitters.h"
#include "world/weather.h"

namespace {

constexpr int kFramesPerSecond = 30;
constexpr int64_t kFramesPerMinute = 60 * kFramesPerSecond;
constexpr int64_t kStuckFrames = 10 * kFramesPerMinute;
constexpr int kTribeSize = kVillagerSlots;
constexpr int kWeatherTypes = 5;
const char* const kWeatherNames[kWeatherTypes] = {"sunny", "cloudy", "raining", "stormy", "foggy"};
constexpr int kWeatherRaining = 2;
// A dialog is given this long to fade in and be read before it is answered.
constexpr int kDialogReadFrames = 15;
// A dialog still open after this long cannot be answered: the run ends.
constexpr int64_t kDialogGiveUpFrames = 10 * kFramesPerMinute;
// Stuck villagers listed at most; the rest are only counted.
constexpr size_t kStuckListed = 50;
constexpr int64_t kMemoryTolerance = 2 * 1024 * 1024;
// The most resident memory may rise from the first period's reading to the last.
constexpr int64_t kMemoryRiseBound = 8 * 1024 * 1024;
constexpr int kLeastPeriods = 4;

int Usage(const char* why) {
    std::fprintf(stderr, "quillory-soak: %s\n", why);
    std::fprintf(stderr, "usage: quillory-soak [--hours H] [--period MINUTES] [--seed N] "
                         "[--user-dir DIR] [--data-dir DIR] [--keep]\n");
    return 2;
}

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 when it cannot be read.
int64_t ProcStatusBytes(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::atoll(line.c_str() + key.size()) * 1024;
    return 0;
}

double MiB(int64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

double Millis(int64_t micros) {
    return static_cast<double>(micros) / 1000.0;
}

double Minutes(int64_t frames) {
    return static_cast<double>(frames) / static_cast<double>(kFramesPerMinute);
}

int CountEffectSlots() {
    int n = 0;
    const CEffectManager& effects = GetEffectManager();
    for (int32_t k = 0; k < kEffectSlotCount; ++k)
        if (effects.GetEffectSlot(k)->type != -1) ++n;
    return n;
}

int CountEmitterSlots() {
    int n = 0;
    const CEffectEmitters& emitters = GetEffectEmitters();
    for (int32_t k = 0; k < kEmitterSlotCount; ++k)
        if (emitters.GetEmitter(k)->active) ++n;
    return n;
}

int CountAmbientSlots() {
    int n = 0;
    const CAmbientSounds& ambient = GetAmbientSounds();
    for (int32_t k = 0; k < kAmbientSlotCount; ++k)
        if (ambient.GetAmbientSlot(k)->active) ++n;
    return n;
}

// In-use counts of one slot set: the run's peak and last, the period's most, and the period's
// fewest in its second half. Entering the island clears the effects, so right after a load the
// count always starts low; what is left in use later on is what a leak would raise.
struct SlotReading {
    SlotReading(const char* n, int c, int (*counter)()) : name(n), capacity(c), count(counter) {}

    const char* name;
    int capacity;
    int (*count)();
    int peak = 0;
    int last = 0;
    int periodLow = -1; // -1 until the second half starts
    int periodHigh = 0;
    std::vector<int64_t> lows; // one per finished period

    void Sample(bool secondHalf) {
        last = count();
        peak = std::max(peak, last);
        periodHigh = std::max(periodHigh, last);
        if (secondHalf) periodLow = periodLow < 0 ? last : std::min(periodLow, last);
    }
    void EndPeriod() {
        if (periodLow < 0) periodLow = last;
        lows.push_back(periodLow);
        endedHigh = periodHigh;
        periodLow = -1;
        periodHigh = 0;
    }
    int endedHigh = 0; // the most of the period that ended last
};

// What a villager is doing, as far as being stuck goes.
struct Doing {
    int32_t behavior = 0;
    int32_t action = 0;
    uint32_t actionEnd = 0;
    int32_t argument0 = 0;
    int32_t argument1 = 0;

    bool operator==(const Doing&) const = default;
};

Doing DoingOf(CVillager& v) {
    const VillagerAction& a = v.actions.Current();
    return {v.behaviorId, a.type, a.endTime, a.argument[0], a.argument[1]};
}

struct StuckEpisode {
    int slot = 0;
    std::string name;
    std::string caption;
    Doing doing;
    int64_t since = 0; // frame
    int64_t until = 0; // frame; still stuck at the end when equal to the run's last
};

class StuckWatch {
public:
    void Observe(int64_t frame) {
        CVillagerManager& villagers = GetVillagerManager();
        for (int slot = 0; slot < kVillagerSlots; ++slot) {
            Track& t = tracks_[slot];
            CVillager* v = villagers.GetVillager(slot);
            // Bodies lie still, and a carried villager waits for the hand; neither is stuck.
            if (!v || !v->IsLiving() || v->IsCarried()) {
                Close(t, frame);
                t.watching = false;
                continue;
            }
            const Doing now = DoingOf(*v);
            if (!t.watching || !(now == t.doing)) {
                Close(t, frame);
                t.watching = true;
                t.doing = now;
                t.since = frame;
                continue;
            }
            if (t.episode < 0 && frame - t.since > kStuckFrames) {
                ++stuckCount_;
                if (episodes_.size() < kStuckListed) {
                    StuckEpisode e;
                    e.slot = slot;
                    e.name = v->identity.GetFirstName();
                    e.caption = v->caption;
                    e.doing = now;
                    e.since = t.since;
                    e.until = frame;
                    t.episode = static_cast<int>(episodes_.size());
                    episodes_.push_back(e);
                } else {
                    t.episode = static_cast<int>(kStuckListed); // counted, not listed
                }
            }
            if (t.episode >= 0 && t.episode < static_cast<int>(episodes_.size()))
                episodes_[t.episode].until = frame;
        }
    }
    // Villagers stuck right now.
    int StuckNow() const {
        int n = 0;
        for (const Track& t : tracks_)
            if (t.watching && t.episode >= 0) ++n;
        return n;
    }
    int StuckCount() const { return stuckCount_; }
    const std::vector<StuckEpisode>& Episodes() const { return episodes_; }

private:
    struct Track {
        bool watching = false;
        Doing doing;
        int64_t since = 0;
        int episode = -1;
    };
    void Close(Track& t, int64_t) { t.episode = -1; }

    Track tracks_[kVillagerSlots];
    std::vector<StuckEpisode> episodes_;
    int stuckCount_ = 0;
};

struct Options {
    double hours = 4.0;
    double periodMinutes = 60.0;
    uint32_t seed = 1;
    std::string userDir;
    std::string dataDir;
    bool keep = false;
};

class SoakRun {
public:
    explicit SoakRun(const Options& options) : options_(options) {}

    int Run();

private:
    void Frame();
    bool RunUntil(int scene, int limit);
    void Click(int x, int y);
    void OnFrame(const plat::FrameView& view);
    void AnswerDialog();
    bool ReachTheIsland();
    void FillTheTribe();
    void LightTheFire();
    bool SaveAndLoad();
    void PeriodLine(int period, bool cycled);
    void Summary(int64_t frames);
    int Scene() const { return GetGameState()->GetSceneId(); }

    Options options_;
    plat::ManualClock clock_;
    plat::HeadlessWindowSystem windows_;
    CGameApp* app_ = nullptr;

    // Frames of game time so far (every presented frame is 1/30 s).
    int64_t frames_ = 0;
    bool measuring_ = false;
    bool inOwnPresent_ = false;
    std::chrono::steady_clock::time_point lastFrameEnd_;
    bool haveLastFrame_ = false;
    soak::FrameTimeHistogram runTimes_;
    soak::FrameTimeHistogram periodTimes_;

    SlotReading slots_[3] = {{"effects", kEffectSlotCount, CountEffectSlots},
                             {"emitters", kEmitterSlotCount, CountEmitterSlots},
                             {"ambient", kAmbientSlotCount, CountAmbientSlots}};
    int64_t periodLength_ = 1; // frames
    int64_t periodFrames_ = 0;
    bool rainDue_ = false; // the period's rain has not started yet
    bool cycling_ = false;
    std::vector<int64_t> residentPerPeriod_;
    StuckWatch stuck_;

    int weather_ = -1;
    int weatherChanges_ = 0;
    int periodWeatherChanges_ = 0;
    int weatherSeen_[kWeatherTypes] = {};

    int64_t dialogFrames_ = 0;
    int dialogsAnswered_ = 0;
    int eventChoices_ = 0;
    bool dialogStuck_ = false;

    int cycles_ = 0;
    std::vector<std::string> faults_;
};

void SoakRun::Frame() {
    app_->Update();
    app_->Draw();
    inOwnPresent_ = true;
    GetScreen()->PresentFrame();
    inOwnPresent_ = false;
}

bool SoakRun::RunUntil(int scene, int limit) {
    for (int n = 0; n < limit && Scene() != scene; ++n) {
        if (GetScreen()->IsWindowClosed()) return false;
        Frame();
    }
    return Scene() == scene;
}

void SoakRun::Click(int x, int y) {
    const int frame = windows_.FrameNumber();
    windows_.MouseMove(frame, x, y);
    windows_.MouseDown(frame, x, y);
    windows_.MouseUp(frame, x, y);
}

// Every presented frame, the game's own and those of a dialog's loop alike.
void SoakRun::OnFrame(const plat::FrameView&) {
    const auto start = std::chrono::steady_clock::now();
    if (inOwnPresent_) {
        dialogFrames_ = 0;
    } else {
        ++dialogFrames_;
        AnswerDialog();
    }
    if (!measuring_) {
        haveLastFrame_ = false;
        return;
    }
    if (haveLastFrame_) {
        const int64_t micros =
            std::chrono::duration_cast<std::chrono::microseconds>(start - lastFrameEnd_).count();
        runTimes_.Add(micros);
        periodTimes_.Add(micros);
    }
    ++frames_;

    // The menu and the load in between clear the sets; those frames belong to no period.
    if (!cycling_) {
        ++periodFrames_;
        for (SlotReading& s : slots_)
            s.Sample(2 * periodFrames_ > periodLength_);
    }

    const int type = GetWeather().GetType();
    if (type != weather_) {
        if (weather_ != -1) {
            ++weatherChanges_;
            ++periodWeatherChanges_;
        }
        weather_ = type;
        if (type >= 0 && type < kWeatherTypes) ++weatherSeen_[type];
    }

    stuck_.Observe(frames_);
    lastFrameEnd_ = std::chrono::steady_clock::now();
    haveLastFrame_ = true;
}

// A frame presented outside the game's own loop belongs to a modal dialog: answer it as a
// player would, once it has faded in and been shown a moment.
void SoakRun::AnswerDialog() {
    if (dialogFrames_ > kDialogGiveUpFrames) {
        if (!dialogStuck_) {
            dialogStuck_ = true;
            faults_.push_back("a dialog stayed open for 10 game minutes at minute " +
                              std::to_string(static_cast<int64_t>(Minutes(frames_))));
            windows_.CloseRequest(windows_.FrameNumber());
        }
        return;
    }
    auto* panel = dynamic_cast<mwkFadePanelDialog*>(GetCurrentScene());
    if (panel && (panel->IsFadingIn() || panel->IsFadingOut() || panel->IsDone())) return;
    if (dialogFrames_ % kDialogReadFrames != 0) return;
    if (auto* tip = dynamic_cast<CTutorialTipPopup*>(panel)) {
        tip->OnSystem(eControlClicked, tip->GetOkButton()->GetId());
    } else if (auto* event = dynamic_cast<CIslandEventDialog*>(panel)) {
        mwkButton* a = event->GetButtonA();
        if (a && event->FindChild(a->GetId())) {
            // Choices taken in turn, so both answers are played.
            mwkButton* pick = (eventChoices_++ % 2 == 0) ? a : event->GetButtonB();
            event->OnSystem(eControlClicked, pick->GetId());
            return;
        }
        event->OnSystem(eControlClicked, event->GetButtonOk()->GetId());
    } else if (auto* box = dynamic_cast<CMessageDialog*>(panel)) {
        box->OnSystem(eControlClicked, 1);
    } else if (auto* clothes = dynamic_cast<CClothesChooserDialog*>(panel)) {
        clothes->OnSystem(eControlClicked, CClothesChooserDialog::kOkId);
    } else {
        // Some other dialog: Escape, as a player would try first.
        windows_.KeyDown(windows_.FrameNumber(), plat::kVkEscape);
        windows_.KeyUp(windows_.FrameNumber(), plat::kVkEscape);
        return;
    }
    ++dialogsAnswered_;
}

bool SoakRun::ReachTheIsland() {
    // The splash pages skipped with clicks, then the loading screen's steps.
    for (int n = 0; n < 100 && Scene() == eSceneSplash; ++n) {
        Click(400, 300);
        Frame();
    }
    if (!RunUntil(eSceneMainMenu, 600)) return false;
    Frame(); // the menu's first frame
    auto* menu = dynamic_cast<CMainMenuScene*>(GetCurrentScene());
    if (!menu) return false;

    // A new tribe in the first profile, as the tribe name dialog makes one.
    CGameState* state = GetGameState();
    state->MakeNewTribe(0, "Soak");

    FillTheTribe();
    // No tutorial: the arrival's No. The welcome tip still greets the tribe on the island.
    state->StartNewTribe(menu, true);
    menu->OnSystem(eControlClicked, CMainMenuScene::ePlay);
    if (!RunUntil(eSceneIsland, 60)) return false;
    Frame();
    return GetVillagerManager().CountPopulation() > 0;
}

// Villagers as the selection screen makes its candidates, until every slot is in use.
void SoakRun::FillTheTribe() {
    CVillagerManager& manager = GetVillagerManager();
    for (int n = 0; n < kTribeSize && manager.FindFreeSlot() != -1; ++n) {
        const int32_t gender = Random(2);
        const int32_t years = 6 + Random(38);
        int32_t skill = eSkillNone, value = 0;
        if (years >= 24) {
            skill = Random(5);
            value = Random(years);
        }
        const int32_t age = years * 20;
        const mwkPoint feet =
            GetCollisionMap().RandomFreePointInRect(1100, 1000, 400, 400, age >= kChildAge, true);
        manager.SpawnPeepAt(-1, skill, value, gender, age, nullptr, nullptr, 0, 0, 0, 0, feet.x,
                            feet.y, false);
    }
}

// As the villagers light it: the three steps the first time, at once later on.
void SoakRun::LightTheFire() {
    if (GetPuzzleFire().IsBurning()) return;
    if (IsPuzzleComplete(ePuzzleFireStarted)) {
        GetPuzzleFire().OnComplete();
        return;
    }
    while (!IsPuzzleComplete(ePuzzleFireStarted))
        AdvancePuzzle(ePuzzleFireStarted);
}

// The autosave's save, off the island to the main menu, the tribe chooser's load, and Play.
bool SoakRun::SaveAndLoad() {
    CGameState* state = GetGameState();
    const int before = GetVillagerManager().CountPopulation();
    const int minute = static_cast<int>(Minutes(frames_));
    const bool saved = state->SaveGame();
    // The save's writes and syncs are no frame's update or draw.
    lastFrameEnd_ = std::chrono::steady_clock::now();
    if (!saved) {
        faults_.push_back("the save at minute " + std::to_string(minute) + " failed");
        return false;
    }
    CIslandScene::GetInstance()->OnSystem(eControlClicked, CIslandScene::eButtonMenu);
    if (!RunUntil(eSceneMainMenu, 10)) {
        faults_.push_back("the island did not leave for the menu at minute " +
                          std::to_string(minute));
        return false;
    }
    Frame();
    const bool needsNewTribe = state->ChoosePlayer();
    lastFrameEnd_ = std::chrono::steady_clock::now(); // nor is the load
    if (needsNewTribe || state->profiles.currentSlot != 1) {
        faults_.push_back("the load at minute " + std::to_string(minute) + " failed");
        return false;
    }
    const int after = GetVillagerManager().CountPopulation();
    if (after != before)
        faults_.push_back("the load at minute " + std::to_string(minute) + " brought back " +
                          std::to_string(after) + " of " + std::to_string(before) + " villagers");
    auto* menu = dynamic_cast<CMainMenuScene*>(GetCurrentScene());
    if (!menu) {
        faults_.push_back("no main menu to play from at minute " + std::to_string(minute));
        return false;
    }
    menu->OnSystem(eControlClicked, CMainMenuScene::ePlay);
    if (!RunUntil(eSceneIsland, 10)) {
        faults_.push_back("Play did not return to the island at minute " + std::to_string(minute));
        return false;
    }
    ++cycles_;
    return true;
}

void SoakRun::PeriodLine(int period, bool cycled) {
    const int64_t resident = ProcStatusBytes("VmRSS");
    residentPerPeriod_.push_back(resident);
    std::printf("period %2d  minute %6.1f  rss %7.1f MiB  effects %3d..%3d  emitters %2d..%2d  "
                "ambient %3d..%3d  population %3d  weather changes %2d  stuck %2d  "
                "frame median %.3f ms p99 %.3f ms  %s\n",
                period, Minutes(frames_), MiB(resident), static_cast<int>(slots_[0].lows.back()),
                slots_[0].endedHigh, static_cast<int>(slots_[1].lows.back()), slots_[1].endedHigh,
                static_cast<int>(slots_[2].lows.back()), slots_[2].endedHigh,
                GetVillagerManager().CountPopulation(), periodWeatherChanges_, stuck_.StuckNow(),
                Millis(periodTimes_.Percentile(0.5)), Millis(periodTimes_.Percentile(0.99)),
                cycled ? "saved and loaded" : "save/load FAILED");
    std::fflush(stdout);
    periodTimes_.Clear();
    periodWeatherChanges_ = 0;
    periodFrames_ = 0;
}

void SoakRun::Summary(int64_t frames) {
    std::printf("\nsoak run: %.2f game hours (%lld frames), seed %u, %d save-and-load cycles\n",
                static_cast<double>(frames) / (3600.0 * kFramesPerSecond),
                static_cast<long long>(frames), options_.seed, cycles_);
    std::printf("peak resident memory: %.1f MiB (VmHWM)\n", MiB(ProcStatusBytes("VmHWM")));
    for (const SlotReading& s : slots_)
        std::printf("%-8s slots: peak %d, final %d of %d\n", s.name, s.peak, s.last, s.capacity);
    std::printf("frame time (update, draw, present): median %.3f ms, p99 %.3f ms, slowest %.3f "
                "ms over %lld frames\n",
                Millis(runTimes_.Percentile(0.5)), Millis(runTimes_.Percentile(0.99)),
                Millis(runTimes_.Slowest()), static_cast<long long>(runTimes_.Count()));
    std::printf("weather: %d changes;", weatherChanges_);
    for (int t = 0; t < kWeatherTypes; ++t)
        std::printf(" %s %d", kWeatherNames[t], weatherSeen_[t]);
    std::printf(" (spells begun)\n");
    std::printf("population at the end: %d; dialogs answered: %d\n",
                GetVillagerManager().CountPopulation(), dialogsAnswered_);

    std::printf("villagers stuck over 10 game minutes: %d\n", stuck_.StuckCount());
    for (const StuckEpisode& e : stuck_.Episodes())
        std::printf("  slot %3d %-12s behaviour %3d action %2d (end %u, args %d %d) \"%s\" from "
                    "minute %.1f for %.1f minutes%s\n",
                    e.slot, e.name.c_str(), e.doing.behavior, e.doing.action, e.doing.actionEnd,
                    e.doing.argument0, e.doing.argument1, e.caption.c_str(), Minutes(e.since),
                    Minutes(e.until - e.since), e.until == frames ? " (still at the end)" : "");
    if (stuck_.StuckCount() > static_cast<int>(stuck_.Episodes().size()))
        std::printf("  ... and %d more\n",
                    stuck_.StuckCount() - static_cast<int>(stuck_.Episodes().size()));
    if (stuck_.StuckCount() > 0) faults_.push_back("villagers were stuck");

    if (soak::KeepsGrowing(residentPerPeriod_, kMemoryTolerance))
        faults_.push_back("resident memory grows period over period");
    if (soak::RisesBeyond(residentPerPeriod_, kMemoryRiseBound))
        faults_.push_back("resident memory rose by more than " +
                          std::to_string(kMemoryRiseBound / (1024 * 1024)) + " MiB over the run");
    for (const SlotReading& s : slots_)
        if (soak::KeepsGrowing(s.lows, 0, s.capacity))
            faults_.push_back(std::string("the ") + s.name + " slots in use keep growing");
    if (!residentPerPeriod_.empty())
        std::printf("resident memory from the first period to the last: %+.1f MiB (at most %.0f)\n",
                    MiB(residentPerPeriod_.back() - residentPerPeriod_.front()),
                    MiB(kMemoryRiseBound));

    if (faults_.empty()) {
        std::printf("result: clean\n");
    } else {
        for (const std::string& f : faults_)
            std::printf("FAULT: %s\n", f.c_str());
    }
}

int SoakRun::Run() {
    plat::SetUserDirOverride(options_.userDir);
    if (!options_.dataDir.empty()) plat::SetExecutableDirOverride(options_.dataDir);
    clock_.SetCalendarBase(1800000000);
    plat::SetClock(&clock_);
    windows_.SetFrameObserver([this](int, const plat::FrameView& view) { OnFrame(view); });
    plat::SetWindowSystem(&windows_);
    plat::InstallCloseSignalHandlers();

    WireGame();
    CreateGameState();
    // After the settings' start, which seeds the stream from the calendar clock.
    SeedRandom(options_.seed);
    app_ = new CGameApp();
    int code = 0;
    mwkScreen* screen = GetScreen();
    if (!screen || !screen->GetDisplay()->GetWindow() ||
        !screen->GetDisplay()->GetWindow()->IsOpen() || !app_->Init()) {
        std::fprintf(stderr, "quillory-soak: the display could not be opened\n");
        code = 2;
    } else if (!ReachTheIsland()) {
        std::fprintf(stderr, "quillory-soak: the game never reached the island\n");
        code = 2;
    } else {
        std::printf("on the island with %d villagers; user folder %s\n",
                    GetVillagerManager().CountPopulation(), options_.userDir.c_str());
        std::fflush(stdout);
        const int64_t total = static_cast<int64_t>(options_.hours * 3600.0 * kFramesPerSecond);
        const int64_t period = soak::PeriodFrames(
            static_cast<int64_t>(options_.periodMinutes * kFramesPerMinute), total, kLeastPeriods);
        periodLength_ = period;
        std::printf("periods of %.1f game minutes\n", Minutes(period));
        int64_t nextPeriod = period;
        int periodNumber = 0;
        measuring_ = true;
        while (frames_ < total && !GetScreen()->IsWindowClosed()) {
            if (periodFrames_ == 0) {
                LightTheFire();
                rainDue_ = true;
            }
            if (rainDue_ && 2 * periodFrames_ >= period) {
                GetWeather().SetWeather(kWeatherRaining);
                rainDue_ = false;
            }
            Frame();
            if (frames_ >= nextPeriod || frames_ >= total) {
                nextPeriod += period;
                for (SlotReading& s : slots_)
                    s.EndPeriod();
                cycling_ = true;
                const bool cycled = SaveAndLoad();
                cycling_ = false;
                PeriodLine(++periodNumber, cycled);
                if (!cycled) break;
            }
        }
        measuring_ = false;
        Summary(frames_);
        code = faults_.empty() ? 0 : 1;
        app_->Shutdown();
    }
    delete app_;
    DestroyGameState();
    DestroyEventRouter();
    plat::SetWindowSystem(nullptr);
    plat::SetClock(nullptr);
    return code;
}

bool ParseNumber(const char* text, double* out) {
    char* end = nullptr;
    *out = std::strtod(text, &end);
    return end != text && *end == '\0' && *out > 0.0 && *out < 1e6;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--hours" && hasValue) {
            if (!ParseNumber(argv[++i], &options.hours)) return Usage("--hours needs a number");
        } else if (arg == "--period" && hasValue) {
            if (!ParseNumber(argv[++i], &options.periodMinutes))
                return Usage("--period needs a number of minutes");
        } else if (arg == "--seed" && hasValue) {
            options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--user-dir" && hasValue) {
            options.userDir = argv[++i];
        } else if (arg == "--data-dir" && hasValue) {
            options.dataDir = argv[++i];
        } else if (arg == "--keep") {
            options.keep = true;
        } else {
            return Usage(("unknown argument " + arg).c_str());
        }
    }
    bool madeUserDir = false;
    if (options.userDir.empty()) {
        char tmpl[] = "/tmp/quillory-soak-XXXXXX";
        if (!mkdtemp(tmpl)) return Usage("cannot make a folder under /tmp");
        options.userDir = tmpl;
        madeUserDir = true;
    }
    SoakRun run(options);
    const int code = run.Run();
    if (madeUserDir && !options.keep) {
        std::error_code ignored;
        std::filesystem::remove_all(options.userDir, ignored);
    }
    return code;
}
