// x
#pragma once

void ResetProgressionProcessState();
