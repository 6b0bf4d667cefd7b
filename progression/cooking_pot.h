// The cooking pot (puzzle 16): what the villagers and the island ask of it.
#pragma once

class CCookingPot {
public:
    // Throws away what is in the pot (the villagers' reset action on the pot).
    void Empty();
    bool IsWaterBoiling() const;
    // The grand feast's recipe is in the pot and still lacks that extra.
    bool NeedsFeastCrab() const;
    bool NeedsFeastBerries() const;
};

CCookingPot& GetCookingPot();
// A stew is ready to eat.
bool IsStewReady();
