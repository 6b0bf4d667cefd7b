// x
#pragma once

void ResetScreensProcessState();
