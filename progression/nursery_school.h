// The nursery school (puzzle 8): once the nursery hut stands, a villager adept in three skills
// dropped on it becomes the teacher and the children go to school; the first teacher completes
// the puzzle.
#pragma once

#include <cstdint>

#include "progression/puzzles.h"

class CVillager;

class CPuzzleNurserySchool : public CPuzzle {
public:
    CPuzzleNurserySchool();

    void Reset() override {}
    // The one byte is neither read nor written.
    int32_t Load(const uint8_t*) override { return 1; }
    int32_t Save(uint8_t*, int32_t room) override { return room > 0 ? 1 : 0; }
    int32_t GetSaveSize() const override { return 1; }
    void QueueDraws() override;
    void VillagerAction(CVillager& villager, int32_t argument) override;
    void OnComplete() override;

    // False for a villager adept in fewer than three skills.
    bool TryStartTeaching(CVillager& villager);
    bool IsTeacherPresent() const;
    // A random villager teaching, or null.
    CVillager* GetTeacher() const;
};

CPuzzleNurserySchool& GetPuzzleNurserySchool();
