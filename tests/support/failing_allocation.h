// Stands in for the grain module's allocation functions (grainAllocate,
// grainRelease) in unit tests: counts the calls and the blocks still out,
// and fails a chosen call, so every "memory is exhausted" path can be walked.
#pragma once

#include <cstddef>

namespace failing_allocation {

// Starts counting afresh: no call fails, the call count is 0. Blocks still
// out stay counted.
void reset();

// The n-th allocation call from now (1: the next one) returns null; the
// others succeed. 0 fails none.
void failCall(long n);

// Allocation calls since the last reset, failed ones included.
long calls();

// Blocks handed out and not yet released.
long liveBlocks();

}  // namespace failing_allocation
