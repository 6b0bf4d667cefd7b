// The game's random numbers: a seedable generator with a fixed 15-bit range (0..32767), so
// every platform draws the same sequence from the same seed.
#pragma once

#include <cstdint>

// Uniform integer 0 .. n-1; 0 for n <= 1 (a value is still drawn). Above 32767 the draw is
// scaled: (n - 1) * (r / 32767.0), truncated.
int Random(int n);

// The next raw value, 0..32767.
int RandomDraw();

// The configuration object seeds it with the calendar time; tests seed it themselves.
void SeedRandom(uint32_t seed);
