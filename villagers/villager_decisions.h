// The villagers' own decisions that the actions hand over to: the idle choice, the choice of
// work, training rolls and work results.
#pragma once

#include <cstdint>

class CVillager;

// An idle villager picks something to do.
void ChooseIdleBehavior(CVillager& villager);
// The skill 0..4 the villager would work at now, or -1.
int32_t ChooseJob(CVillager& villager);
// The job the player assigned; true when work started.
bool DoAssignedJob(CVillager& villager);
// Starts work for a skill (-1 allowed); true when work started.
bool DoJob(CVillager& villager, int32_t skill);
// One training roll on a skill 0..4; true on success. Success raises the skill; failure clears
// the queue and shakes the head. A forced roll counts as success whatever its draw.
bool TrySkillTraining(CVillager& villager, int32_t skill, bool force);
void ApplyWorkResult(CVillager& villager, int32_t workId);
