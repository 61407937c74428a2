// Checks every motion module's load and save callbacks must pass, whatever
// their lines: they act only in the line mode, and a host whose reads
// misbehave neither overruns the module's buffers nor keeps it loading.
#pragma once

#include <string>
#include <vector>

#include "host/item_motion.h"

namespace testing_support {

// Saving and loading `block` in the byte mode writes and reads nothing.
void expectOnlyLineMode(const ItemMotionHandler& handler, void* instance, const std::vector<std::string>& block);

// Endless empty lines, lengths beyond the buffer without a terminator, huge
// negative lengths: each load returns no error after a bounded number of reads.
void expectMisbehavingReadsHarmless(const ItemMotionHandler& handler, void* instance);

}  // namespace testing_support
