// The island world and its timed states.
#pragma once

#include <cstdint>
#include <string>

// Told when a timed state ends, early or by its clock.
class CTimedStateListener {
public:
    virtual ~CTimedStateListener() = default;
    virtual void StateEnded(int32_t id) = 0;
};

void RebuildIslandAmbience(bool clearStates);

// Timed world states 0..38: starting an active one starts it anew.
void StartTimedState(int32_t id);
void EndTimedState(int32_t id);
bool IsTimedStateActive(int32_t id);
bool GetTimedStateActive(int32_t id);
// The game time the state runs out, 0 none.
uint32_t GetTimedStateEnd(int32_t id);
// At most two a state; a third is ignored.
void AddTimedStateListener(int32_t id, CTimedStateListener* listener);
void ClearTimedStates();
// Every timed state and the last crab's place (the listeners are the program's wiring).
std::string DumpIslandWorld();
// The timed states and the last crab's place as a fresh process has them.
void FreeIslandWorld();
// The island changed by the puzzles' progress (every two seconds).
void ApplyProgressToMap();
void ExpireTimedStates();
void UpdateIslandWorld();
void SpawnTimedStateEffects();
