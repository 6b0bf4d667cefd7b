// The trophies (achievements).
#pragma once

#include <cstdint>

void ResetAchievements();
bool LoadAchievements(const uint8_t* block); // 948 bytes
bool SaveAchievements(uint8_t* block);
// The load's test without taking anything; the stand-in accepts every block.
inline bool CheckAchievements(const uint8_t* /*block*/) {
    return true;
}
void AddAchievementProgress(int achievementId, int amount);
// Stand-in only: the progress added since the last reset.
long long StandInAchievementProgress(int achievementId);
