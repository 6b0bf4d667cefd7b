/*
 * Undoes process-wide installs through the same setters that made them; the window system is not
 * owned, so its lifetime stays with its installer.
 */
#include "platform/process_state.h"

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace plat {

void ResetPlatformProcessState() {
    SetWindowSystem(nullptr);
    SetAudioDevice(nullptr);
    SetClock(nullptr);
    SetWriteFaultHook({});
    SetUserDirOverride("");
    SetExecutableDirOverride("");
    ClearCloseSignal();
}

} // namespace plat
