// What progression keeps for the whole process (puzzles, trophies, tips, island events, the
// tribe's upkeep, the stew's effects), put back as a fresh process has it, and below it the
// villagers' layer's.
#pragma once

void ResetProgressionProcessState();
