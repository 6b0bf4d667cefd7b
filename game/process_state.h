// What the game core keeps for the whole process (the game state record, the banks and their
// pictures, texts, the clock, the counters, statistics and tech levels, the installed services),
// put back as a fresh process has it, and below it the engine's.
#pragma once

void ResetGameProcessState();
