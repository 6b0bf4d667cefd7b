// The island world and its timed states.
#pragma once

#include <cstdint>

void RebuildIslandAmbience(bool clearStates);

// Timed world states 0..38: starting an active one starts it anew.
void StartTimedState(int32_t id);
void EndTimedState(int32_t id);
bool IsTimedStateActive(int32_t id);
// The island changed by the puzzles' progress (every two seconds).
void ApplyProgressToMap();
void ExpireTimedStates();
void UpdateIslandWorld();
