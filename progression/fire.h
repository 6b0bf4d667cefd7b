// The fire pit (puzzle 18): what the villagers and the island ask of it.
#pragma once

#include <cstdint>

class CPuzzleFire {
public:
    int32_t GetTimeLeft() const; // game seconds left on the burn timer
    bool HasFirewood() const;
    bool HasKindling() const; // dry grass lies in the pit
    // One puff of smoke at the pit.
    void PuffSmoke();
};

CPuzzleFire& GetPuzzleFire();
// The burn timer runs.
bool IsFireBurning();
