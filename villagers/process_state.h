// What the villagers' layer keeps for the whole process (the villager manager, memorials,
// animations, what the behaviour scripts share), put back as a fresh process has it, and below it
// the island world's.
#pragma once

void ResetVillagersProcessState();
