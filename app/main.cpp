#include "app/process_state.h"
#include "app/program_entry.h"
#include "platform/audio.h"
#include "platform/platform.h"
#include "platform/sdl/rgb565_convert.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window_system.h"

int main() {
    plat::InstallCloseSignalHandlers();
    plat::SdlWindowSystem windowSystem;
    plat::SdlAudioDevice audioDevice;
    plat::SetWindowSystem(&windowSystem);
    plat::SetAudioDevice(&audioDevice);
    const int code = RunProgram();
    // Nothing the run made outlives it, whatever the shut-down steps left.
    ResetProcessState();
    // The backend's own, below the layers that the reset reaches.
    plat::ResetConvertPath();
    return code;
}
