/*
 * Holds the one window system pointer and turns SIGTERM and SIGINT into a flag that stays set
 * until ClearCloseSignal.
 */
#include "platform/platform.h"

#include <csignal>

namespace plat {
namespace {

IWindowSystem* gWindowSystem = nullptr;
// A signal handler may write a volatile sig_atomic_t, so OnCloseSignal sets this and does nothing
// else.
volatile std::sig_atomic_t gCloseSignal = 0;

void OnCloseSignal(int) {
    gCloseSignal = 1;
}

} // namespace

IWindowSystem* GetWindowSystem() {
    return gWindowSystem;
}
void SetWindowSystem(IWindowSystem* system) {
    gWindowSystem = system;
}

void InstallCloseSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = OnCloseSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0; // no SA_RESTART: a wait in the pump wakes up
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

bool CloseSignalReceived() {
    return gCloseSignal != 0;
}
void ClearCloseSignal() {
    gCloseSignal = 0;
}

} // namespace plat
