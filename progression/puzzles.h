// The puzzle framework.
#pragma once

void LoadPuzzleGraphics();
void ReleasePuzzleGraphics();
