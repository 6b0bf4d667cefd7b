#include "platform/cpu_features.h"

namespace plat {

bool CpuRunsSse2() {
#if defined(__SSE2__)
    return true;
#else
    return false;
#endif
}

bool CpuRunsAvx2() {
    // The AVX2 forms are only built beside the SSE2 ones.
#if defined(__SSE2__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

} // namespace plat
