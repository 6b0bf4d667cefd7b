// Stand-in until the leaf gusts are built: no leaves.
#include "world/leaf_gust.h"

void ResetLeafGust() {}
void UpdateLeafGust() {}
void DrawLeaves() {}
void BlowLeafAt(int32_t, int32_t) {}
