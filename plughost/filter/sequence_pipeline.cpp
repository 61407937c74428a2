#include "plughost/filter/sequence_pipeline.h"

#include <condition_variable>
#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace plughost {

namespace {

struct Item {
    int frame;
    std::unique_ptr<PlainFrame> image;
};

// A queue of at most `capacity` frames between two stages; closing it wakes
// both sides (after a failure, or when the producer is done).
class Handoff {
public:
    explicit Handoff(size_t capacity) : capacity_(capacity) {}

    bool push(Item item) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return closed_ || items_.size() < capacity_; });
        if (closed_) return false;
        items_.push_back(std::move(item));
        changed_.notify_all();
        return true;
    }
    std::optional<Item> pop() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return closed_ || !items_.empty(); });
        if (items_.empty()) return std::nullopt;
        Item item = std::move(items_.front());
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
    std::deque<Item> items_;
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
    ReadOrder(int first, int last) : next_(first), last_(last), turn_(first), end_(static_cast<long long>(last) + 1) {}

    // The next frame to read; false when there is none (or the end is past).
    bool claim(long long& frame) {
        std::lock_guard lock(mutex_);
        if (next_ > last_ || next_ >= end_) return false;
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
    long long next_, last_;  // counted wide: a range may end at the largest frame number
    long long turn_;          // the frame handed on next
    long long end_;           // no frame from here on is handed on
    int left_ = 0;
};

}  // namespace

bool runSequence(int first, int last, const SequenceStages& stages, std::string& error) {
    Handoff toProcess(1), toWrite(1);
    Failure failure;
    ReadOrder order(first, last);
    auto read = [&] {
        for (long long frame; order.claim(frame);) {
            Item item{static_cast<int>(frame), nullptr};
            std::string message;
            if (!stages.read(item.frame, item.image, message)) {
                order.fail(frame, [&] { failure.set(message); });
            } else {
                order.pass(frame, [&] { return toProcess.push(std::move(item)); });
            }
        }
        if (order.leave()) toProcess.close(false);
    };
    std::thread readers[kReaders];
    for (std::thread& reader : readers) reader = std::thread(read);
    std::thread writer([&] {
        while (std::optional<Item> item = toWrite.pop()) {
            std::string message;
            if (!stages.write(item->frame, *item->image, message)) {
                failure.set(message);
                toWrite.close(true);
                toProcess.close(true);
                order.stop();
                return;
            }
        }
    });
    while (std::optional<Item> item = toProcess.pop()) {
        stages.process(item->frame, *item->image);
        if (!toWrite.push(std::move(*item))) break;
    }
    toWrite.close(false);
    writer.join();
    toProcess.close(true);
    order.stop();
    for (std::thread& reader : readers) reader.join();
    error = failure.get();
    return error.empty();
}

}  // namespace plughost
