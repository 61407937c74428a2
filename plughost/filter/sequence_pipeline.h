// A sequence of frames in three stages: while the host's thread processes
// frame n, two other threads read frames n + 1 and n + 2 and a third writes
// frame n - 1. The process stage runs on the calling thread, in frame order;
// the frames in memory at once are bounded by count and by bytes.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "plughost/filter/plain_frame.h"

namespace plughost {

struct SequenceStages {
    // Reads a frame, on one of two threads at once; false (with a message)
    // ends the sequence before that frame. `read` may come holding a frame
    // already written, whose memory the read may reuse (or replace).
    std::function<bool(int frame, std::unique_ptr<PlainFrame>& read, std::string& error)> read;
    // Runs the filter on the calling thread.
    std::function<void(int frame, PlainFrame& image)> process;
    // Writes a processed frame; false (with a message) ends the sequence.
    std::function<bool(int frame, PlainFrame& image, std::string& error)> write;
};

// A frame is in flight from the start of its read to the end of its write.
// A reader starts another frame only while fewer than `frames` are in
// flight and another of the largest size read so far still fits in `bytes`
// (one frame is always let in, however large). The last frame to leave
// stays, counted within those bounds, until the next read reuses it. Six
// frames overlap the stages fully (two read, one queued, one processed, one
// queued, one written); at 3840 x 2160 a frame holds 75 MB, so the bytes
// keep a large sequence to three.
struct SequenceBounds {
    int frames = 6;
    size_t bytes = size_t{256} << 20;
};

// The bytes a frame holds while in flight: its output and input planes.
size_t heldBytes(const PlainFrame& frame);

// Frames first..last, inclusive; false with the first failure's message.
bool runSequence(int first, int last, const SequenceStages& stages, std::string& error,
                 const SequenceBounds& bounds = {});

}  // namespace plughost
