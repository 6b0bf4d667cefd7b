/*
 * Keeps the island's timed states and turns them, the puzzles, the pond and the weather into
 * effects, sounds and map zones. Starting a state stamps its end in game time; the expiry pass
 * compares that with the clock, clears the state and tells its listeners. The frame update rolls
 * dice for passing effects, while the ambience and map functions work out scenery and zones afresh
 * from current progress. The states and the last crab's place live in one global; the random
 * effects are not remembered here.
 */
#include "world/island_world.h"

#include "engine/mwk_dump.h"
#include "engine/mwk_random.h"
#include "game/core_services.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "ids/puzzle_ids.h"
#include "ids/sound_ids.h"
#include "ids/timed_state_ids.h"
#include "ids/trophy_ids.h"
#include "world/ambient_sounds.h"
#include "world/collision_map.h"
#include "world/decorations.h"
#include "world/effects.h"
#include "world/island_links.h"
#include "world/weather.h"

namespace {

// Game seconds each state lasts; 0 = until ended.
constexpr uint32_t kDurations[eTimedStateCount] = {0,   180, 180, 180, 180, 45,  45,  45,  45,  0,
                                                   0,   60,  0,   160, 160, 160, 120, 120, 120, 120,
                                                   500, 500, 500, 500, 600, 20,  60,  180, 180, 180,
                                                   180, 180, 180, 180, 180, 180, 180, 60,  30};

constexpr int32_t kCrabBehavior = 149; // "Distracting the crab"

// Active and end are separate: an end of 0 means no clock is running, and a state ended early
// keeps its end. The listener pointers are borrowed, so a listener must outlive its entry.
struct TimedState {
    uint8_t active = 0;
    uint32_t end = 0;
    CTimedStateListener* listeners[2] = {};
    int32_t listenerCount = 0;
};

struct IslandWorld {
    TimedState states[eTimedStateCount];
    // Where the last single crab was put, so that the second crab effect can take over at that
    // place.
    mwkPoint lastCrab;
};

IslandWorld gWorld;

bool ValidState(int32_t id) {
    return id >= 0 && id < eTimedStateCount;
}

// Callers clear active first, so a listener that asks about its own state finds it off.
void TellListeners(TimedState& s, int32_t id) {
    for (int32_t i = 0; i < s.listenerCount; ++i)
        s.listeners[i]->StateEnded(id);
}

bool Complete(int32_t puzzle) {
    return GetProgressionServices().IsPuzzleComplete(puzzle);
}

// Looping scenery: still, every step.
void SpawnScenery(int32_t type, int32_t x, int32_t y, int32_t layer) {
    SpawnEffect(type, x, y, 0, true, eEffectMotionNone, layer, false);
}

// The one-shot spawns of the frame update.
void SpawnPlain(int32_t type, mwkPoint p, int32_t frameDelay = 2,
                int32_t motion = eEffectMotionNone, int32_t layer = 6) {
    SpawnEffect(type, p.x, p.y, frameDelay, false, motion, layer, false);
}

// A random point of the frame update: the y offset is drawn first.
mwkPoint Near(int32_t x, int32_t rangeX, int32_t y, int32_t rangeY) {
    const int32_t dy = Random(rangeY);
    const int32_t dx = Random(rangeX);
    return {x + dx, y + dy};
}

// The probe point must lie inside the zone, since its ground type stands for the whole zone: if it
// already matches, neither ground nor blocking is touched. A blocked value of -1 leaves blocking
// alone, 0 opens the zone and 1 blocks it.
void SetZoneUnlessShown(int32_t zone, mwkPoint probe, int32_t ground, int32_t blocked) {
    CCollisionMap& map = GetCollisionMap();
    if (map.GetGroundTypeAt(probe.x, probe.y) == ground) return;
    map.SetZoneGroundType(zone, ground);
    if (blocked >= 0) map.SetZoneBlocked(zone, blocked != 0);
}

void SpawnFrog(int32_t type, mwkPoint p) {
    SpawnEffect(type, p.x, p.y, 0, false, eEffectMotionNone, 5, false);
}

// Rolled on each running frame update, ahead of the one-in-twenty gate in UpdateLivingIsland,
// hence the low odds out of 1000.
void UpdateFishingNets() {
    if (Random(1000) < 5) SpawnPlain(eEffectFishFlop, Near(1763, 35, 1185, 25));
    if (Random(1000) < 100) SpawnPlain(eEffectSparkleStrip2, Near(1773, 35, 1195, 25));
    if (Random(1000) < 5) SpawnPlain(eEffectFishFlop, Near(1793, 46, 1450, 20));
    if (Random(1000) < 100) SpawnPlain(eEffectSparkleStrip2, Near(1803, 46, 1468, 20));
}

mwkPoint BeachSparklePoint() {
    switch (Random(6)) {
    case 0:
        return Near(1713, 168, 939, 302);
    case 1:
        return Near(1738, 200, 1242, 104);
    case 2:
        return Near(1726, 174, 1348, 100);
    case 3:
        return Near(1788, 220, 1513, 248);
    default:
        return {0, 0}; // two of six land on the island's corner
    }
}

// Both points are drawn although one is used: a belongs to the first fish, b to the second. This
// way each spawn takes the same number of random draws whichever fish jumps.
void SpawnJumpingFish() {
    mwkPoint a, b;
    switch (Random(4)) {
    case 0:
        a = Near(1660, 80, 1158, 80);
        b = Near(1730, 50, 1178, 110);
        break;
    case 1:
        a = Near(1690, 90, 1397, 90);
        b = Near(1750, 40, 1457, 120);
        break;
    case 2:
        a = Near(1580, 80, 1017, 80);
        b = Near(1620, 100, 1014, 60);
        break;
    default:
        a = Near(1750, 100, 1517, 100);
        b = Near(1830, 60, 1169, 50);
        break;
    }
    if (Random(100) < 65)
        SpawnPlain(eEffectFish1, a, 0);
    else
        SpawnPlain(eEffectFish2, b, 0);
}

// One crab effect stands in for the other. With at most one villager distracting it, the one-shot
// first crab appears; with two or more, the looping second crab replaces it. While the catching
// state is on, neither is spawned.
void UpdateCrabs() {
    const int32_t n = GetIslandLinks().CountInBehavior(kCrabBehavior);
    if (Random(100) < 5 || n > 0) {
        const mwkPoint p = Near(1583, 20, 945, 30);
        const bool catching = IsTimedStateActive(eTimedStateCatchingCrab);
        if (n > 1) {
            if (CountEffectsOfType(eEffectCrab2) == 0 && !catching) {
                // Placed 16 below the first crab's last place, so the change looks like the same
                // animal.
                const mwkPoint at = gWorld.lastCrab + mwkPoint(0, 16);
                SpawnEffect(eEffectCrab2, at.x, at.y, 2, true, eEffectMotionNone, 6, false);
            }
            RemoveEffectsOfType(eEffectCrab1);
        } else if (CountEffectsOfType(eEffectCrab1) == 0 && !catching) {
            SpawnPlain(eEffectCrab1, p, 0);
            gWorld.lastCrab = p;
            RemoveEffectsOfType(eEffectCrab2);
        }
    } else {
        // The second crab loops, so it has to be taken away once nobody distracts it.
        RemoveEffectsOfType(eEffectCrab2);
    }
}

void UpdateLivingIsland() {
    if (Complete(ePuzzleFishingRepaired)) UpdateFishingNets();
    // What follows runs in about one call of twenty, so its odds multiply: petals at 15 per cent
    // come in 0.75 per cent of the calls.
    if (Random(1000) >= 50) return;
    CGameState* state = GetGameStateIfCreated();
    // Before a game state exists the stage counts as 0, which rules out petals and leaves.
    const int32_t stage = state ? state->GetProgressStage() : 0;
    if (stage >= 3 && Random(100) < 15) SpawnPlain(eEffectPetals, Near(718, 500, 200, 150));
    if (stage >= 1 && Random(100) < 6)
        SpawnPlain(eEffectLeaves, Near(718, 500, 200, 150), 1, eEffectMotionSink);
    const int32_t weather = GetWeather().GetType();
    if (weather == 0 || weather == 1)
        SpawnPlain(eEffectSparkleStrip2, BeachSparklePoint(), 1, eEffectMotionNone, 7);
    if (Random(100) < 50) SpawnJumpingFish();
    if (Complete(ePuzzleStreamRestored) && Complete(ePuzzleFishingRepaired)) UpdateCrabs();
}

} // namespace

void StartTimedState(int32_t id) {
    if (!ValidState(id)) return;
    TimedState& s = gWorld.states[id];
    s.active = 1;
    // A duration of 0 stores an end of 0, which the expiry pass skips, so such a state stays on
    // until ended. State 5 lasts 45 seconds: started at 1000, its end is 1045. A restart
    // overwrites the old end without telling the listeners.
    s.end = kDurations[id] == 0 ? 0 : static_cast<uint32_t>(GetGameTime()) + kDurations[id];
    RebuildDecorations();
}

// Does nothing for a state that is already off, so listeners are not told twice by repeated calls.
void EndTimedState(int32_t id) {
    if (!ValidState(id) || !gWorld.states[id].active) return;
    TimedState& s = gWorld.states[id];
    s.active = 0;
    TellListeners(s, id);
    RebuildDecorations();
}

// A state ended early still runs out at its old end time: its listeners hear of it again.
void ExpireTimedStates() {
    const uint32_t now = static_cast<uint32_t>(GetGameTime());
    bool any = false;
    for (int32_t id = 0; id < eTimedStateCount; ++id) {
        TimedState& s = gWorld.states[id];
        // A state runs out in the very second of its end, since only a later end is skipped.
        if (s.end == 0 || s.end > now) continue;
        // Cleared before the listeners are told, so a listener that starts the same state again
        // keeps its new end time.
        s.end = 0;
        s.active = 0;
        if (id == eTimedStateRockHeating)
            GetProgressionServices().AddAchievementProgress(eAchievementPopRocks, 1);
        TellListeners(s, id);
        any = true;
    }
    // One rebuild serves all the states that ran out in this pass.
    if (any) RebuildDecorations();
}

bool IsTimedStateActive(int32_t id) {
    return ValidState(id) && gWorld.states[id].active != 0;
}

bool GetTimedStateActive(int32_t id) {
    return IsTimedStateActive(id);
}

// A time other than 0 does not prove that the state is on, because ending it early leaves the end
// in place; ask IsTimedStateActive for that.
uint32_t GetTimedStateEnd(int32_t id) {
    return ValidState(id) ? gWorld.states[id].end : 0;
}

// Adding the same listener twice fills both places and it is then told twice.
void AddTimedStateListener(int32_t id, CTimedStateListener* listener) {
    if (!ValidState(id) || !listener) return;
    TimedState& s = gWorld.states[id];
    if (s.listenerCount < 2) s.listeners[s.listenerCount++] = listener;
}

void FreeIslandWorld() {
    gWorld = IslandWorld();
}

// Resets whole entries, so the listeners go too and are not told; the last crab's place stays.
void ClearTimedStates() {
    for (TimedState& s : gWorld.states)
        s = TimedState{};
}

std::string DumpIslandWorld() {
    mwkDump d;
    for (const TimedState& s : gWorld.states)
        d.Field("active", s.active).Field("end", s.end).Field("listeners", s.listenerCount);
    d.Field("lastCrabX", gWorld.lastCrab.x).Field("lastCrabY", gWorld.lastCrab.y);
    return d.Text();
}

void RebuildIslandAmbience(bool clearStates) {
    if (clearStates) ClearTimedStates();
    AddAmbientSound(eSound_Frogs, -1, 1, 600, 200, 0.8f, 0.8f);
    AddAmbientSound(eSound_BIRD1, -1, 1, 1200, 20, 0.8f, 0.8f);
    AddAmbientSound(eSound_Bird2b, -1, 1, 20, 20, 0.8f, 1.0f);
    AddAmbientSound(eSound_Bird3, -1, 1, 500, 20, 0.8f, 1.0f);
    AddAmbientSound(eSound_Bird5b, -1, 1, 1200, 20, 0.8f, 1.0f);
    AddAmbientSound(eSound_Bird7, -1, 1, 700, 20, 0.8f, 1.0f);
    AddAmbientSound(eSound_OCEAN, -1, 0, 1880, 580, 0.1f, 0.2f);
    AddAmbientSound(eSound_TinyChime, -1, 1, 1600, 1200, 0.1f, 1.0f);
    AddAmbientSound(eSound_ChimesMysterious, -1, 1, 1600, 1200, 0.1f, 1.0f);
    AddAmbientSound(eSound_Chimes1, -1, 1, 1600, 300, 0.1f, 1.0f);
    const int32_t pond = GetIslandLinks().GetPondWaterClass();
    if (pond == 2) AddAmbientSound(eSound_Creek, -1, 0, 1270, 750, 0.0f, 0.6f);

    RemoveEffectsOfType(eEffectWaterfalls567);
    SpawnScenery(40, 1504, 85, 3);
    // These are the scenery types the branches below can spawn. Looping effects have to be removed
    // first, or a second call would stack copies on them.
    for (int32_t type : {35, 36, 37, 38, 39, 41, 42, 44})
        RemoveEffectsOfType(type);
    const bool stream = Complete(ePuzzleStreamRestored);
    // Three looks: a full pond feeds the first fall and, with the stream restored, four more; a
    // low pond with the stream shows one effect; a dry pond, or a low one without the stream,
    // shows the other two.
    if (pond == 2) {
        SpawnScenery(39, 1215, 304, 3);
        if (stream) {
            SpawnScenery(38, 421, 634, 3);
            SpawnScenery(37, 684, 830, 3);
            SpawnScenery(36, 697, 1113, 3);
            SpawnScenery(35, 455, 738, 0);
        }
    } else if (stream && pond == 1) {
        SpawnScenery(44, 455, 773, 0);
    } else {
        SpawnScenery(41, 1744, 481, 8);
        SpawnScenery(42, 1560, 338, 3);
    }

    RemoveEffectsOfType(eEffectCandle);
    SpawnScenery(8, 157, 209, 3);
    SpawnScenery(8, 115, 194, 3);
}

// Can be called again and again: the probed zones change only when progress has, while the wet
// zone is rewritten and frogs may be spawned on each call.
void ApplyProgressToMap() {
    RebuildDecorations();
    const mwkPoint probe96{1772, 1230}, probe97{1800, 1491}, probe55{625, 815}, probe56{857, 1102};
    if (Complete(ePuzzleFishingRepaired)) {
        SetZoneUnlessShown(96, probe96, 6, 0);
        SetZoneUnlessShown(97, probe97, 6, 0);
    } else {
        SetZoneUnlessShown(96, probe96, 5, 1);
        SetZoneUnlessShown(97, probe97, 5, 1);
    }
    CIslandLinks& links = GetIslandLinks();
    const int32_t pond = links.GetPondWaterClass();
    const bool stream = Complete(ePuzzleStreamRestored);
    // Zone 55 has its own ground type for each case, 5 open, 6 blocked and 3 blocked, so the
    // probe's ground alone tells whether blocking is right as well. Giving two cases the same type
    // would break that.
    if (pond >= 1) {
        SetZoneUnlessShown(54, {1294, 532}, 4, -1);
        if (stream) {
            SetZoneUnlessShown(55, probe55, 5, 0);
            SetZoneUnlessShown(56, probe56, 4, -1);
        } else {
            SetZoneUnlessShown(55, probe55, 6, 1);
            SetZoneUnlessShown(56, probe56, 3, -1);
        }
    } else {
        SetZoneUnlessShown(54, {1292, 532}, 3, -1);
        SetZoneUnlessShown(55, probe55, 3, 1);
        SetZoneUnlessShown(56, probe56, 3, -1);
    }

    CCollisionMap& map = GetCollisionMap();
    const bool wet = links.GetWetness() > 50;
    map.SetZoneGroundType(39, wet ? eGroundWading : 6);
    const bool frogsRescued = Complete(ePuzzleFrogRescue);
    const bool running = !IsClockStopped();
    // Before the rescue frogs need wet ground: one comes for certain and each kind has a 25 per
    // cent chance of another, so one to three a call. After it they depend on the pond instead.
    if (wet && !frogsRescued && running) {
        const int32_t first = Random(100) < 50 ? 27 : 28;
        SpawnFrog(first, map.RandomPointInZone(39, true));
        if (Random(100) < 25) SpawnFrog(28, map.RandomPointInZone(39, true));
        if (Random(100) < 25) SpawnFrog(27, map.RandomPointInZone(39, true));
    }
    if (frogsRescued && running && pond > 0) {
        const int32_t x = 1029 + Random(154);
        const int32_t y = 605 + Random(32);
        SpawnFrog(27, {x, y});
        for (int i = 0; i < 2; ++i) {
            if (Random(100) >= 50) continue;
            const int32_t fx = 950 + Random(184);
            const int32_t fy = 600 + Random(30);
            SpawnFrog(28, {fx, fy});
        }
    }
}

// A stopped clock halts only the passing effects; ambient sounds and the effects of timed states
// go on.
void UpdateIslandWorld() {
    if (!IsClockStopped()) UpdateLivingIsland();
    UpdateAmbientSounds();
    SpawnTimedStateEffects();
}

void SpawnTimedStateEffects() {
    if (IsTimedStateActive(eTimedStateBees)) {
        auto swarm = [](int32_t x, int32_t y) {
            SpawnEffect(eEffectBees, x, y, 1, false, eEffectMotionNone, 7, true);
        };
        // The count is taken again before each swarm because the one before may have raised it.
        // With 8 present and the first roll won, the other two places are skipped.
        if (CountEffectsOfType(eEffectBees) < 9 && Random(100) < 33) swarm(1036, 1170);
        if (CountEffectsOfType(eEffectBees) < 9 && Random(100) < 66) swarm(295, 971);
        if (CountEffectsOfType(eEffectBees) < 9) swarm(1166, 1070);
    }
    if (IsTimedStateActive(eTimedStateFrogJoke)) {
        // One point serves both frogs, so when both are spawned in a call they start at the same
        // place.
        const mwkPoint q = GetCollisionMap().RandomPointInZone(21, true) - mwkPoint(50, 45);
        if (CountEffectsOfType(eEffectFrog1) < 2 && Random(100) < 50)
            SpawnEffect(eEffectFrog1, q.x, q.y, 1, false, eEffectMotionNone, 7, true);
        if (CountEffectsOfType(eEffectFrog2) < 2 && Random(100) < 99)
            SpawnEffect(eEffectFrog2, q.x, q.y, 1, false, eEffectMotionNone, 7, true);
    }
    RebuildDecorations();
}
