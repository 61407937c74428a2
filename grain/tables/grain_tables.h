// The precomputed grain tables: byte permutations and gradient vectors that
// every filter instance of the host process shares through the named block
// "KV_prec_$@#" of the shared directory, freed when its last hold goes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/module_descriptor.h"

inline constexpr int kPermutationCount = 12;
// Entries 256 to 519 repeat 0 to 255, so indexes up to 519 need no wrapping.
inline constexpr int kPermutationLength = 520;
inline constexpr int kGradientCount = 256;
// Three copies of the 256 gradients; the last four floats are not written.
inline constexpr int kGradientTableLength = 772;
// Entries 256 to 768 repeat 0 to 255; the last entry is not written.
inline constexpr int kShuffleTableLength = 770;
// The gradients lie inside the ball of this radius.
inline constexpr double kGradientRadius = 12.43105;

inline constexpr const char* kGrainTablesName = "KV_prec_$@#";

// The block's data area, byte for byte.
struct GrainTables {
    uint8_t permutations[kPermutationCount][kPermutationLength];
    float gradX[kGradientTableLength];
    float gradY[kGradientTableLength];
    float gradZ[kGradientTableLength];
    // Filled from the same random sequence as the gradients; read by nothing.
    uint16_t shuffled[kShuffleTableLength];
};

static_assert(sizeof(GrainTables) == 17044);
static_assert(offsetof(GrainTables, gradX) == 6240 && offsetof(GrainTables, gradY) == 9328 &&
              offsetof(GrainTables, gradZ) == 12416 && offsetof(GrainTables, shuffled) == 15504);

// The twelve permutations, from their fixed seeds.
void fillBytePermutations(GrainTables& tables);
// The 16-bit table and the gradients, drawn from one random sequence over the
// permutations (which must be filled already).
void fillShuffleAndGradients(GrainTables& tables);

inline constexpr int kGrainTablesAcquired = 0;
inline constexpr int kGrainTablesFailed = 1;

// Takes one hold on the shared tables, building them when nobody holds them,
// and binds them. kGrainTablesFailed when the directory cannot be had, is
// full, or memory is short. The lookup names the directory (see
// sharedDirectoryName).
int acquireGrainTables(GlobalFunc lookup);
// Drops one hold; the last one frees the block.
void releaseGrainTables(GlobalFunc lookup);

// The tables last bound by acquireGrainTables (null before the first). They
// stay bound after being freed: use them only while holding them.
const GrainTables* boundGrainTables();
