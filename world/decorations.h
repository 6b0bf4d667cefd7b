// Island decorations and waves.
#pragma once

void RebuildDecorations();

void InitDecorations();
void UpdateWaves();
void DrawDecorations();
void DrawWaves();
// The tutorial's arrow pointing at a place of the island.
void DrawWorldArrow();
