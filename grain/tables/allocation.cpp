/*
 * Asks the C heap for extra bytes, rounds up to a multiple of 16 and stores the heap's own address
 * just below the result, where release finds it again.
 */
#include "grain/tables/allocation.h"

#include <cstdint>
#include <cstdlib>

#if defined(_WIN32)
#include <malloc.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Room for the rounding and for the heap address kept below the block.
constexpr size_t kOverhead = 28;
constexpr unsigned kReleasesPerTrim = 64;
unsigned gReleaseCount = 0;

void trimHeap() {
#if defined(_WIN32)
    _heapmin();
#elif defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

void* grainAllocate(size_t size) {
    if (size > SIZE_MAX - kOverhead) return nullptr;
    void* heapBlock = std::malloc(size + kOverhead);
    if (!heapBlock) return nullptr;
    // The result lies 8 to 23 bytes above the heap address, leaving room for the stored pointer:
    // 0x1008 and 0x1000 both give 0x1010.
    uintptr_t address = ((reinterpret_cast<uintptr_t>(heapBlock) + 7) & ~static_cast<uintptr_t>(15)) + 16;
    reinterpret_cast<void**>(address)[-1] = heapBlock;
    return reinterpret_cast<void*>(address);
}

void grainRelease(void* block) {
    if (!block) return;
    std::free(static_cast<void**>(block)[-1]);
    if (++gReleaseCount % kReleasesPerTrim == 0) trimHeap();
}
