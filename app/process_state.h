// The one reset of everything the program keeps for the whole process, in every layer: after
// it the process is as it was at its start. The program's shut-down ends with it, and every
// test starts from it.
#pragma once

void ResetProcessState();
