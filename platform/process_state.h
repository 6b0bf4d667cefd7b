// What the platform layer keeps for the whole process (installed backends, the clock, folder
// overrides, the write-fault hook), put back as a fresh process has it.
#pragma once

namespace plat {

void ResetPlatformProcessState();

} // namespace plat
