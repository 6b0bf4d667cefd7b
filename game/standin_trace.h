// Stand-ins for managers and screens that are not built yet record their calls here, so the
// start-up and shut-down order can be checked. Each stand-in is replaced by the real thing.
#pragma once

#include <string>
#include <vector>

void StandInTrace(const char* call);
const std::vector<std::string>& GetStandInTrace();
void ClearStandInTrace();
