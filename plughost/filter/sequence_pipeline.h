// A sequence of frames in three stages: while the host's thread processes
// frame n, two other threads read frames n + 1 and n + 2 and a third writes
// frame n - 1. The process stage runs on the calling thread, in frame order;
// at most six frames are in memory at once.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "plughost/filter/plain_frame.h"

namespace plughost {

struct SequenceStages {
    // Reads a frame, on one of two threads at once; false (with a message)
    // ends the sequence before that frame.
    std::function<bool(int frame, std::unique_ptr<PlainFrame>& read, std::string& error)> read;
    // Runs the filter on the calling thread.
    std::function<void(int frame, PlainFrame& image)> process;
    // Writes a processed frame; false (with a message) ends the sequence.
    std::function<bool(int frame, PlainFrame& image, std::string& error)> write;
};

// Frames first..last, inclusive; false with the first failure's message.
bool runSequence(int first, int last, const SequenceStages& stages, std::string& error);

}  // namespace plughost
