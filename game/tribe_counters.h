// The tribe's food store and tech points, each saved in its own 4-byte block of the game.
#pragma once

#include <cstdint>
#include <string>

#include "engine/mwk_dump.h"

class CFood {
public:
    int32_t food = 60; // never negative

    void Reset() { food = 60; }
    // Refuses a negative value and keeps the food as it was.
    bool Load(const uint8_t* block);
    bool Save(uint8_t* block) const;
    // The same test as Load, without taking anything.
    static bool Check(const uint8_t* block);
    std::string Dump() const { return mwkDump().Field("food", food).Text(); }
};

class CTechPoints {
public:
    int32_t points = 99; // never negative

    void Reset() { points = 99; }
    bool Load(const uint8_t* block);
    bool Save(uint8_t* block) const;
    static bool Check(const uint8_t* block);
    std::string Dump() const { return mwkDump().Field("points", points).Text(); }
};

CFood& GetFood();
CTechPoints& GetTechPoints();

// A gain is boosted by the Food Mastery level (level 2: n + n / 2, level 3: 2n) and counts
// towards trophies 0..3; the store never goes below 0; above 2000 food the "food is fine" tip
// is queued.
void AdjustFood(int n);
// A gain also counts as earned (statistics) and towards trophies 4..7; the points never go
// below 0.
void AdjustTechPoints(int n);
