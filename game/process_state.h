// x
#pragma once

void ResetGameProcessState();
