// Stand-in until the decorations are built: the world arrow is only kept, not drawn.
#include "world/decorations.h"

namespace {
mwkImage* gArrow = nullptr;
int gArrowX = 0;
int gArrowY = 0;
} // namespace

void RebuildDecorations() {}
void InitDecorations() {}
void UpdateWaves() {}
void DrawDecorations() {}
void DrawDecorationsScaled(int, int, float) {}
void DrawWaves() {}
void DrawWorldArrow() {}

void SetWorldArrow(mwkImage* picture, int x, int y) {
    gArrow = picture;
    gArrowX = x;
    gArrowY = y;
}
void ClearWorldArrow() {
    gArrow = nullptr;
}
mwkImage* GetWorldArrow(int* x, int* y) {
    if (x) *x = gArrowX;
    if (y) *y = gArrowY;
    return gArrow;
}
