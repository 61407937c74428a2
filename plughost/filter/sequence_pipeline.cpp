#include "plughost/filter/sequence_pipeline.h"

#include <condition_variable>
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

}  // namespace

bool runSequence(int first, int last, const SequenceStages& stages, std::string& error) {
    Handoff toProcess(1), toWrite(1);
    Failure failure;
    std::thread reader([&] {
        // Counted wide: a range may end at the largest frame number.
        for (long long wide = first; wide <= last; ++wide) {
            const int frame = static_cast<int>(wide);
            Item item{frame, nullptr};
            std::string message;
            if (!stages.read(frame, item.image, message)) {
                failure.set(message);
                break;
            }
            if (!toProcess.push(std::move(item))) break;
        }
        toProcess.close(false);
    });
    std::thread writer([&] {
        while (std::optional<Item> item = toWrite.pop()) {
            std::string message;
            if (!stages.write(item->frame, *item->image, message)) {
                failure.set(message);
                toWrite.close(true);
                toProcess.close(true);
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
    reader.join();
    error = failure.get();
    return error.empty();
}

}  // namespace plughost
