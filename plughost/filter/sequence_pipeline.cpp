#include "plughost/filter/sequence_pipeline.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "plughost/filter/buffer_planes.h"

namespace plughost {

namespace {

struct Item {
    int frame;
    std::unique_ptr<PlainFrame> image;
};

// The frames in flight: those being read count at the largest size read so
// far, until their own size is known. The last frame to leave is kept, its
// bytes still counted, for the next read to read into: the pages of a frame
// just written are there already, where a new frame's would be faulted in
// and cleared first (18 MB at 1920 x 1080).
class InFlight {
public:
    explicit InFlight(const SequenceBounds& bounds) : bounds_(bounds) {}

    // Waits for room to start reading a frame, or for the kept frame, which
    // `reuse` then takes with its room; false once stopped.
    bool enter(std::unique_ptr<PlainFrame>& reuse) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || kept_ || fits(); });
        if (stopped_) return false;
        if (kept_) {
            reuse = std::move(kept_);
            --held_;
            bytes_ -= keptBytes_;
        }
        ++reading_;
        return true;
    }
    // The frame started has been read (`bytes` > 0, held until `leave`) or
    // not (0).
    void read(size_t bytes) {
        std::lock_guard lock(mutex_);
        --reading_;
        if (bytes > 0) ++held_, bytes_ += bytes, largest_ = std::max(largest_, bytes);
        changed_.notify_all();
    }
    // A read frame is written or dropped: kept when no other is, else freed.
    void leave(std::unique_ptr<PlainFrame>& frame, size_t bytes) {
        {
            std::lock_guard lock(mutex_);
            if (!kept_ && !stopped_) {
                kept_ = std::move(frame), keptBytes_ = bytes;
                changed_.notify_all();
                return;
            }
        }
        frame.reset();  // freed before another read may take its room
        std::lock_guard lock(mutex_);
        --held_;
        bytes_ -= bytes;
        changed_.notify_all();
    }
    void stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }

private:
    bool fits() const {
        const size_t frames = held_ + reading_;
        if (frames == 0) return true;
        return frames < static_cast<size_t>(bounds_.frames) && bytes_ + (reading_ + 1) * largest_ <= bounds_.bytes;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    const SequenceBounds bounds_;
    size_t held_ = 0, reading_ = 0;     // frames read and not yet reused or freed; frames being read
    size_t bytes_ = 0, largest_ = 0;    // held by the read frames; the largest frame read
    std::unique_ptr<PlainFrame> kept_;  // the last frame to leave, one of the held ones
    size_t keptBytes_ = 0;
    bool stopped_ = false;
};

// A frame that leaves the pipeline gives its bytes back, written or not.
struct HeldItem {
    Item item;
    InFlight* inFlight = nullptr;
    size_t bytes = 0;

    HeldItem(Item read, InFlight& flight) : item(std::move(read)), inFlight(&flight), bytes(heldBytes(*item.image)) {
        inFlight->read(bytes);
    }
    HeldItem(HeldItem&& other) noexcept
        : item(std::move(other.item)), inFlight(std::exchange(other.inFlight, nullptr)), bytes(other.bytes) {}
    HeldItem& operator=(HeldItem&&) = delete;
    ~HeldItem() {
        if (inFlight) inFlight->leave(item.image, bytes);
    }
};

// A queue of at most `capacity` frames between two stages; closing it wakes
// both sides (after a failure, or when the producer is done).
class Handoff {
public:
    explicit Handoff(size_t capacity) : capacity_(capacity) {}

    bool push(HeldItem&& item) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return closed_ || items_.size() < capacity_; });
        if (closed_) return false;
        items_.push_back(std::move(item));
        changed_.notify_all();
        return true;
    }
    std::optional<HeldItem> pop() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return closed_ || !items_.empty(); });
        if (items_.empty()) return std::nullopt;
        std::optional<HeldItem> item(std::move(items_.front()));
        items_.pop_front();
        changed_.notify_all();
        return item;
    }
    // Done: what is queued is still taken. Abort: nothing more is.
    void close(bool abort) {
        std::lock_guard lock(mutex_);
        closed_ = true;
        if (abort) items_.clear();
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<HeldItem> items_;
    size_t capacity_;
    bool closed_ = false;
};

// The first failure of any stage.
class Failure {
public:
    void set(const std::string& message) {
        std::lock_guard lock(mutex_);
        if (message_.empty()) message_ = message.empty() ? "failed" : message;
    }
    std::string get() {
        std::lock_guard lock(mutex_);
        return message_;
    }

private:
    std::mutex mutex_;
    std::string message_;
};

// Decoding a frame takes longer than processing it: several readers read
// frames side by side and hand them on in frame order.
constexpr int kReaders = 2;

// Which frame each reader reads next, and the turns in which they hand
// frames on. A frame that cannot be read ends the sequence there: the
// frames before it are still handed on, none after it.
class ReadOrder {
public:
    ReadOrder(int first, int last) : next_(first), turn_(first), end_(static_cast<long long>(last) + 1) {}

    // The next frame to read; false when there is none (or the end is past).
    bool claim(long long& frame) {
        std::lock_guard lock(mutex_);
        if (next_ >= end_) return false;
        frame = next_++;
        return true;
    }
    // Hands the frame on in its turn; a refused hand-off ends the sequence.
    template <class Hand>
    void pass(long long frame, Hand hand) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return turn_ == frame || frame >= end_; });
        if (frame >= end_) return;
        if (!hand()) end_ = frame;
        ++turn_;
        changed_.notify_all();
    }
    // The frame cannot be read: the sequence ends before it. `record` names
    // the failure once the frames before it are handed on, so that a
    // failure of theirs comes first.
    template <class Record>
    void fail(long long frame, Record record) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return turn_ == frame || frame >= end_; });
        if (frame < end_) {
            record();
            end_ = frame;
        }
        changed_.notify_all();
    }
    // Ends the sequence: no more frames are read or handed on.
    void stop() {
        std::lock_guard lock(mutex_);
        end_ = std::min(end_, next_);
        end_ = std::min(end_, turn_);
        changed_.notify_all();
    }
    // A reader is done; true for the last one, which closes the hand-off.
    bool leave() {
        std::lock_guard lock(mutex_);
        return ++left_ == kReaders;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    long long next_;  // counted wide: a range may end at the largest frame number
    long long turn_;  // the frame handed on next
    long long end_;   // no frame from here on is read or handed on; only moves down from last + 1
    int left_ = 0;
};

}  // namespace

size_t heldBytes(const PlainFrame& frame) {
    return static_cast<size_t>(frame.width()) * static_cast<size_t>(frame.height()) * (4 + kBufferPlanes);
}

bool runSequence(int first, int last, const SequenceStages& stages, std::string& error, const SequenceBounds& bounds) {
    Handoff toProcess(1), toWrite(1);
    Failure failure;
    ReadOrder order(first, last);
    InFlight inFlight(bounds);
    auto read = [&] {
        for (;;) {
            Item item{0, nullptr};
            if (!inFlight.enter(item.image)) break;
            long long frame;
            if (!order.claim(frame)) {
                inFlight.read(0);
                break;
            }
            item.frame = static_cast<int>(frame);
            std::string message;
            if (!stages.read(item.frame, item.image, message)) {
                inFlight.read(0);
                order.fail(frame, [&] { failure.set(message); });
            } else {
                HeldItem held(std::move(item), inFlight);
                order.pass(frame, [&] { return toProcess.push(std::move(held)); });
            }
        }
        if (order.leave()) toProcess.close(false);
    };
    std::thread readers[kReaders];
    for (std::thread& reader : readers) reader = std::thread(read);
    std::thread writer([&] {
        while (std::optional<HeldItem> held = toWrite.pop()) {
            std::string message;
            if (!stages.write(held->item.frame, *held->item.image, message)) {
                failure.set(message);
                toWrite.close(true);
                toProcess.close(true);
                order.stop();
                inFlight.stop();
                return;
            }
        }
    });
    while (std::optional<HeldItem> held = toProcess.pop()) {
        stages.process(held->item.frame, *held->item.image);
        if (!toWrite.push(std::move(*held))) break;
    }
    toWrite.close(false);
    writer.join();
    toProcess.close(true);
    order.stop();
    inFlight.stop();
    for (std::thread& reader : readers) reader.join();
    error = failure.get();
    return error.empty();
}

}  // namespace plughost
