// Compiling a stretch of code for wider vector instructions than the rest of
// its file, under GCC and clang alike: every function between
// VECTOR_TARGET_PUSH("avx2") and VECTOR_TARGET_POP may use them, and must run
// only where vectorLevel() says the processor has them.
#pragma once

#define VECTOR_TARGET_TEXT(x) #x

#if defined(__clang__)
#define VECTOR_TARGET_PUSH(features) \
    _Pragma(VECTOR_TARGET_TEXT(clang attribute push(__attribute__((target(features))), apply_to = function)))
#define VECTOR_TARGET_POP _Pragma("clang attribute pop")
#else
// GCC 12's own AVX-512 header starts its shuffles from a register it calls
// uninitialised (each of its lanes is overwritten): that warning is off here.
#define VECTOR_TARGET_PUSH(features)                                                                             \
    _Pragma("GCC push_options") _Pragma(VECTOR_TARGET_TEXT(GCC target(features))) _Pragma("GCC diagnostic push") \
        _Pragma("GCC diagnostic ignored \"-Wmaybe-uninitialized\"")
#define VECTOR_TARGET_POP _Pragma("GCC diagnostic pop") _Pragma("GCC pop_options")
#endif
