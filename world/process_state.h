// What the island world keeps for the whole process (maps, the path finder's grids, camera,
// weather, creatures, decorations, effects, items), put back as a fresh process has it, and below
// it the game core's.
#pragma once

void ResetWorldProcessState();
