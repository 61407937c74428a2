/*
 * Computes rows on worker threads and hands them to emit on the calling thread in ascending order.
 * A worker claims the next row, waits until its ring slot is free, computes without the lock and
 * publishes the row number in slotRow; emitInOrder waits for that number, emits the row and frees
 * the slot. One mutex guards the claims, slot states, count and stop flag, and one condition
 * variable signals every change. With one thread, or when buffers or threads cannot be had,
 * runSerial does the work with a single row buffer.
 */
#include "grain/core/row_pipeline.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "grain/core/allocation.h"

namespace {

constexpr unsigned kMaxThreads = 64;
// Lets workers run ahead of a slow row: 8 threads get up to 32 slots.
constexpr unsigned kSlotsPerThread = 4;

// A ring of row buffers: row y lives in slot (y - first) % slots until emitted.
struct Pipeline {
    const RowPipelineJob* job;
    uint8_t* buffers;
    int* slotRow;  // the row a slot holds once computed, -1 while free or in work
    int slots;
    int nextToClaim;
    int emitted;   // rows emitted so far
    bool stopped;
    std::mutex mutex;
    std::condition_variable changed;

    uint8_t* slotBuffer(int y) { return buffers + static_cast<size_t>(slotOf(y)) * job->rowBytes; }
    int slotOf(int y) const { return (y - job->firstRow) % slots; }
};

void* workerLoop(void* argument) {
    Pipeline& p = *static_cast<Pipeline*>(argument);
    for (;;) {
        int y;
        {
            std::unique_lock lock(p.mutex);
            if (p.stopped || p.nextToClaim > p.job->lastRow) return nullptr;
            // With firstRow 10, 8 slots and 3 rows emitted, row 20 may proceed, but row 21 waits
            // because it shares slot 3 with row 13, the next to go out. The next row to emit
            // always passes this test, so the ring cannot lock up.
            y = p.nextToClaim++;
            // The slot is free once the row `slots` before this one went out.
            p.changed.wait(lock, [&] { return p.stopped || y - p.job->firstRow < p.emitted + p.slots; });
            if (p.stopped) return nullptr;
        }
        // Runs unlocked: the slot belongs to this worker until slotRow names the row, and the
        // mutex taken there makes the bytes visible to the emitting thread.
        p.job->compute(p.job->context, y, p.slotBuffer(y));
        {
            std::lock_guard lock(p.mutex);
            p.slotRow[p.slotOf(y)] = y;
        }
        p.changed.notify_all();
    }
}

void emitInOrder(Pipeline& p) {
    for (int y = p.job->firstRow; y <= p.job->lastRow; ++y) {
        {
            std::unique_lock lock(p.mutex);
            // Needs no test of stopped, because this same thread is the one that sets it.
            p.changed.wait(lock, [&] { return p.slotRow[p.slotOf(y)] == y; });
        }
        bool goOn = p.job->emit(p.job->context, y, p.slotBuffer(y));
        {
            std::lock_guard lock(p.mutex);
            p.slotRow[p.slotOf(y)] = -1;
            ++p.emitted;
            if (!goOn) p.stopped = true;
        }
        p.changed.notify_all();
        if (!goOn) return;
    }
}

// False comes before any row is computed, so a caller may start over by other means. A stop asked
// for by emit still returns true.
bool runSerial(const RowPipelineJob& job) {
    auto* row = static_cast<uint8_t*>(grainAllocate(job.rowBytes));
    if (!row) return false;
    for (int y = job.firstRow; y <= job.lastRow; ++y) {
        job.compute(job.context, y, row);
        if (!job.emit(job.context, y, row)) break;
    }
    grainRelease(row);
    return true;
}

// Ends at the first failure; fewer workers than wanted are enough, since they claim rows from a
// common counter.
unsigned startWorkers(Pipeline& p, pthread_t* workers, unsigned wanted) {
    unsigned started = 0;
    while (started < wanted && pthread_create(&workers[started], nullptr, workerLoop, &p) == 0) ++started;
    return started;
}

}  // namespace

unsigned defaultRowThreads() {
    unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown, which becomes one thread.
    return std::clamp(cores, 1u, kMaxThreads);
}

bool runRowPipeline(const RowPipelineJob& job, unsigned threads) {
    if (job.lastRow < job.firstRow) return true;
    int rows = job.lastRow - job.firstRow + 1;
    threads = std::min({threads, kMaxThreads, static_cast<unsigned>(rows)});
    if (threads <= 1) return runSerial(job);

    Pipeline p{};
    p.job = &job;
    p.slots = static_cast<int>(std::min<unsigned>(threads * kSlotsPerThread, static_cast<unsigned>(rows)));
    p.buffers = static_cast<uint8_t*>(grainAllocate(job.rowBytes * static_cast<size_t>(p.slots)));
    p.slotRow = static_cast<int*>(grainAllocate(sizeof(int) * static_cast<size_t>(p.slots)));
    if (!p.buffers || !p.slotRow) {
        grainRelease(p.buffers);
        grainRelease(p.slotRow);
        return runSerial(job);
    }
    std::fill(p.slotRow, p.slotRow + p.slots, -1);
    p.nextToClaim = job.firstRow;

    pthread_t workers[kMaxThreads];
    unsigned started = startWorkers(p, workers, threads);
    if (started == 0) {
        grainRelease(p.buffers);
        grainRelease(p.slotRow);
        return runSerial(job);
    }
    emitInOrder(p);
    {
        std::lock_guard lock(p.mutex);
        p.stopped = true;
    }
    p.changed.notify_all();
    // The workers use the buffers and the Pipeline on this stack frame, so they must be joined
    // before either goes away.
    for (unsigned i = 0; i < started; ++i) pthread_join(workers[i], nullptr);
    grainRelease(p.buffers);
    grainRelease(p.slotRow);
    return true;
}
