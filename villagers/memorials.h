// The memorial list of buried villagers.
#pragma once

#include <cstdint>

void ClearMemorials();                    // every record's age at death := 0
bool LoadMemorials(const uint8_t* block); // 500 records of 92 bytes
bool SaveMemorials(uint8_t* block);
// The load's test without taking anything; the stand-in accepts every block.
inline bool CheckMemorials(const uint8_t* /*block*/) {
    return true;
}
