// Named steps of the application's fixed sequences (the island's data at loading, the
// clean-ups at shut-down). A sequence is a table run in order; a test may watch the names of
// the steps as they run.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct AppStep {
    const char* name;
    void (*run)();
};

// Every recorded step is appended to the list while one is set.
void SetAppStepLog(std::vector<std::string>* log);
void RecordAppStep(const char* name);

template <size_t N> void RunAppSteps(const AppStep (&steps)[N]) {
    for (const AppStep& step : steps) {
        RecordAppStep(step.name);
        step.run();
    }
}
