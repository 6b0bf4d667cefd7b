// The platform test program's process reset: what the SDL backend keeps for the process (the
// conversion's chosen form), which the platform's own reset below it cannot reach, then that.
#pragma once

#include "platform/process_state.h"
#include "platform/sdl/rgb565_convert.h"

inline void ResetSdlAndPlatformProcessState() {
    plat::ResetConvertPath();
    plat::ResetPlatformProcessState();
}
