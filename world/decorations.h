// Island decorations and waves.
#pragma once

void RebuildDecorations();

void InitDecorations();
void UpdateWaves();
void DrawDecorations();
void DrawWaves();
// The tutorial's arrow pointing at a place of the island.
void DrawWorldArrow();

class mwkImage;
// The tip pop-up's arrow drawn on the island under the camera, at an island point; cleared when
// the pop-up goes.
void SetWorldArrow(mwkImage* picture, int x, int y);
void ClearWorldArrow();
// The arrow last handed over, null when none.
mwkImage* GetWorldArrow(int* x, int* y);
// The placed decorations drawn at an origin and scale (the overview map).
void DrawDecorationsScaled(int x, int y, float scale);
