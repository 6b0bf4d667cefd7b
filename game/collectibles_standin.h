// Stand-in for the collectibles' saved block until the world issue builds them (world/items.h
// takes these names then): keeps the block as raw bytes so a load then a save gives the same
// bytes. Delete this file then.
#pragma once

#include <cstdint>

void ResetCollectibles();
bool LoadCollectibles(const uint8_t* block); // 368 bytes
bool SaveCollectibles(uint8_t* block);
// The load's test without taking anything; the stand-in accepts every block.
inline bool CheckCollectibles(const uint8_t* /*block*/) {
    return true;
}
