// The grain module's allocation functions: every record and table of the
// module comes from here (except the noise generator, which uses the heap).
#pragma once

#include <cstddef>

// A 16-byte aligned block of at least size bytes, not cleared; null when the
// heap has no room. Reports nothing: every caller handles null itself.
void* grainAllocate(size_t size);

// Returns a block from grainAllocate to the heap; null is ignored. Every 64th
// release asks the heap to hand free memory back to the system.
void grainRelease(void* block);
