// The jobs a villager is given by being dropped on a work place, as kept in its saved record.
// 1 is every new villager's and, like 0, means no job; 5, 10 and 18 to 27 and 29 are not used.
#pragma once

#include <cstdint>

enum JobId : int32_t {
    eJobNone = 0,
    eJobNeverAssigned = 1,
    eJobFruitWells = 2,
    eJobBerries = 3,
    eJobResearch = 4,
    eJobStreamDebris = 6,
    eJobPitRubble = 7,
    eJobTeaching = 8,
    eJobHealing = 9, // healing and studying medicine
    eJobHut1 = 11,
    eJobHut2 = 12,
    eJobHut3 = 13,
    eJobHospital = 14,
    eJobClothingHut = 15,
    eJobNurseryHut = 16,
    eJobLoveShack = 17,
    eJobFishing = 28,
    eJobFishingPiers = 30,
};
