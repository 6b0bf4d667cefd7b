/*
 * Keeps an optional, borrowed step log and appends recorded names to it.
 */
#include "app/app_steps.h"

namespace {
std::vector<std::string>* gStepLog = nullptr;
}

void SetAppStepLog(std::vector<std::string>* log) {
    gStepLog = log;
}

void RecordAppStep(const char* name) {
    if (gStepLog) gStepLog->emplace_back(name);
}
