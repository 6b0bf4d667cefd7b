// Which vector forms of the pixel loops this processor runs: SSE2 wherever the build targets
// it, AVX2 where the processor has it as well.
#pragma once

namespace plat {

bool CpuRunsSse2();
bool CpuRunsAvx2();

} // namespace plat
