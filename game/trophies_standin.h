// Stand-in for the trophies (achievements) until the progression issue builds them: keeps the
// saved block as raw bytes so a load then a save gives the same bytes. Delete this file then.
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
