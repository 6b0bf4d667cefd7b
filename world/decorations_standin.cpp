// Stand-in until the decorations are built.
#include "world/decorations.h"

void RebuildDecorations() {}
void InitDecorations() {}
void UpdateWaves() {}
void DrawDecorations() {}
void DrawWaves() {}
void DrawWorldArrow() {}
