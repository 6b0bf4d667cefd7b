/*
 * Keeps one process-wide device pointer, null until set; replacing it frees nothing.
 */
#include "platform/audio.h"

namespace plat {

namespace {
IAudioDevice* gAudioDevice = nullptr;
}

IAudioDevice* GetAudioDevice() {
    return gAudioDevice;
}
void SetAudioDevice(IAudioDevice* device) {
    gAudioDevice = device;
}

} // namespace plat
