// Stand-in until the puzzles are built.
#include "progression/puzzles.h"

#include "game/standin_trace.h"

void LoadPuzzleGraphics() { StandInTrace("LoadPuzzleGraphics"); }
void ReleasePuzzleGraphics() { StandInTrace("ReleasePuzzleGraphics"); }
