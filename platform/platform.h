// The installed backend. The program installs the SDL backend, tests the headless one.
#pragma once

#include "platform/window_system.h"

namespace plat {

IWindowSystem* GetWindowSystem();            // null before a backend is installed
void SetWindowSystem(IWindowSystem* system); // not owned

// SIGTERM and SIGINT set a flag that the window systems turn into their quit request.
void InstallCloseSignalHandlers();
bool CloseSignalReceived();
void ClearCloseSignal(); // tests only

} // namespace plat
