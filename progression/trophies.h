// The trophies (achievements).
#pragma once

#include <cstdint>

void ResetAchievements();
bool LoadAchievements(const uint8_t* block); // 948 bytes
bool SaveAchievements(uint8_t* block);
void AddAchievementProgress(int achievementId, int amount);
