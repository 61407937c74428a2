/*
 * Combines what the processor supports with what the environment allows into one level, which
 * every caller in the process then shares.
 */
#include "common/vector_level.h"

#include <cstdlib>
#include <cstring>

namespace {

VectorLevel processorLevel() {
#if defined(__i386__) || defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
        __builtin_cpu_supports("avx512vl"))
        return VectorLevel::Avx512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return VectorLevel::Avx2;
#endif
    return VectorLevel::None;
}

// The level the environment allows; an unknown value allows every level.
VectorLevel allowedLevel() {
    const char* wanted = std::getenv("SPECKORA_VECTORS");
    if (!wanted) return VectorLevel::Avx512;
    if (std::strcmp(wanted, "none") == 0) return VectorLevel::None;
    if (std::strcmp(wanted, "avx2") == 0) return VectorLevel::Avx2;
    return VectorLevel::Avx512;
}

}  // namespace

VectorLevel vectorLevel() {
    // Initialised once even if several threads arrive together; changing the environment variable
    // afterwards has no effect.
    static const VectorLevel level = [] {
        VectorLevel processor = processorLevel(), allowed = allowedLevel();
        // This relies on VectorLevel's enumerators rising with width: an Avx2 processor allowed
        // Avx512 stays at Avx2.
        return processor < allowed ? processor : allowed;
    }();
    return level;
}
