// A sequence through the three stages: every frame processed on the calling
// thread in order, written in order; a failing read or write ends the
// sequence with its message, the frames before it still written; a slow
// writer holds the readers to a few frames ahead, by count and by bytes; a
// written frame's memory is read into again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "plughost/filter/sequence_pipeline.h"

namespace {

struct Recorded {
    std::vector<int> processed, written;
    std::vector<uint8_t> writtenValues;
    bool processOffThread = false;
};

// Frames 1 x 1 whose red byte is the frame number; processing adds 1.
plughost::SequenceStages stages(Recorded& r, int failReadAt, int failWriteAt) {
    const std::thread::id host = std::this_thread::get_id();
    plughost::SequenceStages s;
    s.read = [=](int frame, std::unique_ptr<plughost::PlainFrame>& read, std::string& error) {
        if (frame == failReadAt) return error = "cannot read " + std::to_string(frame), false;
        plughost::Image image{1, 1, {static_cast<uint8_t>(frame), 0, 0, 255}, 4};
        read = std::make_unique<plughost::PlainFrame>(std::move(image), std::vector<uint8_t>{});
        return true;
    };
    s.process = [&r, host](int frame, plughost::PlainFrame& image) {
        r.processOffThread |= std::this_thread::get_id() != host;
        r.processed.push_back(frame);
        image.output().pixels[0] += 1;
    };
    s.write = [&r, failWriteAt](int frame, plughost::PlainFrame& image, std::string& error) {
        if (frame == failWriteAt) return error = "cannot write " + std::to_string(frame), false;
        r.written.push_back(frame);
        r.writtenValues.push_back(image.output().pixels[0]);
        return true;
    };
    return s;
}

std::vector<int> range(int first, int last) {
    std::vector<int> frames;
    for (int f = first; f <= last; ++f) frames.push_back(f);
    return frames;
}

}  // namespace

TEST(SequencePipeline, FramesAreProcessedOnTheHostThreadAndWrittenInOrder) {
    for (int last : {1, 2, 30}) {
        Recorded r;
        std::string error;
        EXPECT_TRUE(plughost::runSequence(1, last, stages(r, -1, -1), error)) << error;
        EXPECT_EQ(r.processed, range(1, last));
        EXPECT_EQ(r.written, range(1, last));
        for (size_t i = 0; i < r.writtenValues.size(); ++i) EXPECT_EQ(r.writtenValues[i], i + 2);
        EXPECT_FALSE(r.processOffThread);
    }
}

TEST(SequencePipeline, AFailureEndsTheSequenceWithItsMessage) {
    struct Case {
        int failRead, failWrite;
        const char* message;
        int lastWritten;  // frames 1..lastWritten are written
    };
    for (Case c :
         {Case{5, -1, "cannot read 5", 4}, Case{1, -1, "cannot read 1", 0}, Case{-1, 3, "cannot write 3", 2}}) {
        Recorded r;
        std::string error;
        EXPECT_FALSE(plughost::runSequence(1, 20, stages(r, c.failRead, c.failWrite), error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(r.written, range(1, c.lastWritten)) << c.message;
        if (c.failRead > 0) {
            EXPECT_EQ(r.processed, range(1, c.lastWritten)) << "nothing after a failed read";
        }
    }
}

// With the writer held at frame 1, the readers must stop a few frames ahead
// rather than read the whole sequence into memory: at the count bound for
// small frames, at the byte bound for large ones, one at a time for frames
// larger than the bytes allowed. The hold ends once the readers pass the
// bound or after a while, so a sound pipeline only waits.
TEST(SequencePipeline, AStalledWriterHoldsBackTheReaders) {
    constexpr int kFrames = 40;
    struct Case {
        const char* name;
        int side;  // frames side x side
        plughost::SequenceBounds bounds;
        int mostInFlight;
    };
    const size_t frameBytes = plughost::heldBytes(
        plughost::PlainFrame(plughost::Image{64, 64, std::vector<uint8_t>(64 * 64 * 4), 4}, {}));
    const Case cases[] = {
        {"by count: two read, one queued, processed, queued, written", 1, {}, 6},
        {"by bytes: room for three frames", 64, {6, 3 * frameBytes + frameBytes / 2}, 3},
        // The two readers start before any frame's size is known.
        {"a frame larger than the bytes allowed", 64, {6, frameBytes / 2}, 2},
    };
    for (const Case& c : cases) {
        std::mutex mutex;
        std::condition_variable readMore;
        int read = 0, written = 0, mostInFlight = 0;
        plughost::SequenceStages s;
        s.read = [&](int frame, std::unique_ptr<plughost::PlainFrame>& image, std::string&) {
            {
                std::lock_guard lock(mutex);
                read = std::max(read, frame);
                mostInFlight = std::max(mostInFlight, read - written);
            }
            readMore.notify_all();
            const size_t bytes = static_cast<size_t>(c.side) * c.side * 4;
            image = std::make_unique<plughost::PlainFrame>(
                plughost::Image{c.side, c.side, std::vector<uint8_t>(bytes, 255), 4}, std::vector<uint8_t>{});
            return true;
        };
        s.process = [](int, plughost::PlainFrame&) {};
        s.write = [&](int frame, plughost::PlainFrame&, std::string&) {
            std::unique_lock lock(mutex);
            if (frame == 1)
                readMore.wait_for(lock, std::chrono::milliseconds(200), [&] { return read > c.mostInFlight; });
            written = frame;
            return true;
        };
        std::string error;
        EXPECT_TRUE(plughost::runSequence(1, kFrames, s, error, c.bounds)) << c.name << ": " << error;
        EXPECT_EQ(written, kFrames) << c.name;
        EXPECT_LE(mostInFlight, c.mostInFlight) << c.name;
    }
}

// A read that reuses the frame it is handed gets back frames already written
// (their bytes show it), and every frame is still its own: read, processed
// and written with its own number.
TEST(SequencePipeline, ReadsReuseWrittenFrames) {
    std::mutex mutex;
    std::vector<int> reusedValues, writtenValues;
    plughost::SequenceStages s;
    s.read = [&](int frame, std::unique_ptr<plughost::PlainFrame>& read, std::string&) {
        if (!read) {
            read = std::make_unique<plughost::PlainFrame>(plughost::Image{1, 1, {0, 0, 0, 255}, 4},
                                                          std::vector<uint8_t>{});
        } else {
            std::lock_guard lock(mutex);
            reusedValues.push_back(read->output().pixels[0]);
        }
        read->output().pixels[0] = static_cast<uint8_t>(frame);
        read->renew({});
        return true;
    };
    s.process = [](int, plughost::PlainFrame& image) { image.output().pixels[0] += 100; };
    s.write = [&](int frame, plughost::PlainFrame& image, std::string&) {
        std::lock_guard lock(mutex);
        writtenValues.push_back(image.output().pixels[0] - frame);
        return true;
    };
    std::string error;
    ASSERT_TRUE(plughost::runSequence(1, 30, s, error)) << error;
    EXPECT_EQ(writtenValues, std::vector<int>(30, 100));
    EXPECT_FALSE(reusedValues.empty());
    for (int value : reusedValues) EXPECT_GT(value, 100) << "a frame is reused only once written";
}
