// x
#pragma once

void ResetWorldProcessState();
