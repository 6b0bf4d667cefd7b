// x
#pragma once

void ResetVillagersProcessState();
