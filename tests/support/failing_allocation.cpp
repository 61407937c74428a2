/*
 * Replaces the allocator with one that counts in three plain globals, shared by the allocation
 * functions and the test's controls. A test arms a failure first, then runs the code that
 * allocates.
 */
#include "tests/support/failing_allocation.h"

#include <new>

#include "grain/tables/allocation.h"

namespace {

constexpr std::align_val_t kAlignment{16};
long gCalls = 0;
long gFailingCall = 0;
long gLiveBlocks = 0;

}  // namespace

namespace failing_allocation {

void reset() {
    gCalls = 0;
    gFailingCall = 0;
}

// The relative n becomes an absolute call number: after 5 calls, failCall(1) stores 6 and the next
// call fails. The stored 0 never matches, as counting starts at 1.
void failCall(long n) { gFailingCall = n > 0 ? gCalls + n : 0; }

long calls() { return gCalls; }

long liveBlocks() { return gLiveBlocks; }

}  // namespace failing_allocation

void* grainAllocate(size_t size) {
    if (++gCalls == gFailingCall) return nullptr;
    void* block = ::operator new(size, kAlignment, std::nothrow);
    if (block) ++gLiveBlocks;
    return block;
}

void grainRelease(void* block) {
    if (!block) return;
    --gLiveBlocks;
    ::operator delete(block, kAlignment);
}
