// The lock and condition the row workers and the host's thread share. On
// Windows they are a slim reader/writer lock and a condition variable, which
// wait in user mode where they can (and under Wine without its server); the
// C++ library's, there, go through kernel semaphores and events on every
// contended wait and wake. Elsewhere they are the standard ones.
#pragma once

#include <chrono>
#include <mutex>

#if defined(_WIN32)

class ModuleMutex {
public:
    ModuleMutex() = default;
    ModuleMutex(const ModuleMutex&) = delete;
    ModuleMutex& operator=(const ModuleMutex&) = delete;
    void lock();
    void unlock();

private:
    friend class ModuleCondition;
    void* lock_ = nullptr;  // an SRWLOCK, which is one pointer
};

class ModuleCondition {
public:
    ModuleCondition() = default;
    ModuleCondition(const ModuleCondition&) = delete;
    ModuleCondition& operator=(const ModuleCondition&) = delete;

    void wait(std::unique_lock<ModuleMutex>& lock) { waitMilliseconds(lock, kForever); }
    template <class Ready>
    void wait(std::unique_lock<ModuleMutex>& lock, Ready ready) {
        while (!ready()) wait(lock);
    }
    // Wakes at the deadline or earlier, as the standard one may.
    template <class Clock, class Duration>
    void wait_until(std::unique_lock<ModuleMutex>& lock, const std::chrono::time_point<Clock, Duration>& deadline) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left > 0) waitMilliseconds(lock, left < kForever ? static_cast<unsigned long>(left) : kForever - 1);
    }
    void notify_one();
    void notify_all();

private:
    static constexpr unsigned long kForever = 0xFFFFFFFFul;  // INFINITE
    void waitMilliseconds(std::unique_lock<ModuleMutex>& lock, unsigned long milliseconds);
    void* condition_ = nullptr;  // a CONDITION_VARIABLE, which is one pointer
};

#else

#include <condition_variable>

using ModuleMutex = std::mutex;
using ModuleCondition = std::condition_variable;

#endif
