/*
 * Appends the name of each call to one shared list, in call order, which readers get by reference.
 */
#include "game/standin_trace.h"

namespace {
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}
} // namespace

void StandInTrace(const char* call) {
    Trace().emplace_back(call);
}
const std::vector<std::string>& GetStandInTrace() {
    return Trace();
}
void ClearStandInTrace() {
    Trace().clear();
}
