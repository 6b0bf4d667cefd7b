// Island decorations and waves.
#pragma once

void RebuildDecorations();

void InitDecorations();

class mwkImage;
// The tip pop-up's arrow drawn on the island under the camera, at an island point; cleared when
// the pop-up goes.
void SetWorldArrow(mwkImage* picture, int x, int y);
void ClearWorldArrow();
// The arrow last handed over, null when none.
mwkImage* GetWorldArrow(int* x, int* y);
