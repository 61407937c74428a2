// Bounds a step that could hang (a modal loop that stops answering, a join
// that never returns): if the guarded scope is still running after the
// given seconds, the test program reports what hung and ends with a failure.
// The bound is generous: it catches a hang, it does not time anything.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class HangWatchdog {
public:
    HangWatchdog(int seconds, std::string what)
        : what_(std::move(what)), thread_([this, seconds] { watch(seconds); }) {}
    ~HangWatchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        woken_.notify_one();
        thread_.join();
    }
    HangWatchdog(const HangWatchdog&) = delete;
    HangWatchdog& operator=(const HangWatchdog&) = delete;

private:
    void watch(int seconds) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (woken_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) return;
        std::fprintf(stderr, "FAILED: %s did not finish within %d s\n", what_.c_str(), seconds);
        std::fflush(stderr);
        std::_Exit(1);
    }

    std::string what_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace testing_support
