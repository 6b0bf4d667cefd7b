// The villagers' own decisions that the actions hand over to: the idle choice, training rolls
// and work results.
#pragma once

#include <cstdint>

class CVillager;

// An idle villager picks something to do.
void ChooseIdleBehavior(CVillager& villager);
// One training roll on a skill 0..4; true on success.
bool TrySkillTraining(CVillager& villager, int32_t skill, bool force);
void ApplyWorkResult(CVillager& villager, int32_t workId);
// The skill 0..4 the villager would work at, or -1.
int32_t ChooseJob(CVillager& villager);
// The job the player assigned; true when the work started.
bool DoAssignedJob(CVillager& villager);
// Starts work at a skill (-1 allowed, answering false); true when the work started.
bool DoJob(CVillager& villager, int32_t skill);
