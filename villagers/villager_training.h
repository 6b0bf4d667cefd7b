// Work done while the program was closed: the catch-up replays each grown-up villager's work
// as instant steps, with the game state's offline flag set around them. (The training roll
// itself is declared with the decisions.)
#pragma once

#include <cstdint>

#include "villagers/action_queue.h"
#include "villagers/villager_decisions.h"

class CVillager;

// The most actions one replay of a queue runs: a behaviour that keeps refilling its own queue
// must not hang the catch-up.
constexpr int32_t kOfflineActionLimit = 4 * kActionQueueLength;

// One instant work step: chooses work as the idle decision does and runs its queue at once.
// Sick, pregnant, weak (health below 20) villagers and children do nothing.
void DoOfflineWork(CVillager& villager);
// Runs the queue to its end (at most kOfflineActionLimit actions) without walking or
// animation, then clears it.
void ExecuteQueueOffline(CVillager& villager);
