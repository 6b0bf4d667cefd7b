#include "engine/mwk_random.h"

namespace {
// The linear congruential generator of the C standard's example, kept to 15 bits.
uint32_t gState = 1;
} // namespace

void SeedRandom(uint32_t seed) {
    gState = seed;
}

int RandomDraw() {
    gState = gState * 1103515245u + 12345u;
    return static_cast<int>((gState / 65536u) % 32768u);
}

int Random(int n) {
    int r = RandomDraw();
    if (n <= 1) return 0;
    if (n <= 32767) return r % n;
    if (r == 0) return 0;
    return static_cast<int>(static_cast<double>(n - 1) * (r / 32767.0));
}
