// The memorial list of buried villagers.
#pragma once

#include <cstdint>

void ClearMemorials();                    // every record's age at death := 0
bool LoadMemorials(const uint8_t* block); // 500 records of 92 bytes
bool SaveMemorials(uint8_t* block);
// The load's test without taking anything: up to the first free record, every record has a
// valid name, an age at death of 0 or more, a best skill of -1..4 and a cause of death of -1..4.
bool CheckMemorials(const uint8_t* block);
