// Stand-in until the decorations are built.
#include "world/decorations.h"

void RebuildDecorations() {}
void InitDecorations() {}
