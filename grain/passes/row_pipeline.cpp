#include "grain/passes/row_pipeline.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "grain/tables/allocation.h"

namespace {

constexpr unsigned kMaxThreads = 64;
constexpr unsigned kSlotsPerThread = 4;

// A ring of row buffers: row y lives in slot (y - first) % slots until emitted.
//
// Waking threads is what costs when the host's writes are the slow side and
// the ring stays full: the emitter wakes a worker only when it waits for that
// worker's row, and wakes the workers waiting for slots only once enough
// slots are free for all of them (or before it waits itself, since the row it
// waits for may belong to one of them).
struct Pipeline {
    const RowPipelineJob* job;
    uint8_t* buffers;
    int* slotRow;  // the row a slot holds once computed, -1 while free or in work
    int slots;
    int workers;
    int nextToClaim;
    int emitted;          // rows emitted so far
    int emitterWaitsFor;  // the row the emitter sleeps for, -1 while it does not
    int workersWaiting;   // workers asleep until their row's slot is free
    bool stopped;
    std::mutex mutex;
    std::condition_variable rowReady;  // the emitter's
    std::condition_variable slotFree;  // the workers'

    uint8_t* slotBuffer(int y) { return buffers + static_cast<size_t>(slotOf(y)) * job->rowBytes; }
    int slotOf(int y) const { return (y - job->firstRow) % slots; }
    bool slotAvailable(int y) const { return y - job->firstRow < emitted + slots; }
};

void* workerLoop(void* argument) {
    Pipeline& p = *static_cast<Pipeline*>(argument);
    for (;;) {
        int y;
        {
            std::unique_lock lock(p.mutex);
            if (p.stopped || p.nextToClaim > p.job->lastRow) return nullptr;
            y = p.nextToClaim++;
            while (!p.stopped && !p.slotAvailable(y)) {
                ++p.workersWaiting;
                p.slotFree.wait(lock);
                --p.workersWaiting;
            }
            if (p.stopped) return nullptr;
        }
        p.job->compute(p.job->context, y, p.slotBuffer(y));
        bool wake;
        {
            std::lock_guard lock(p.mutex);
            p.slotRow[p.slotOf(y)] = y;
            wake = p.emitterWaitsFor == y;
        }
        if (wake) p.rowReady.notify_one();
    }
}

void emitInOrder(Pipeline& p) {
    for (int y = p.job->firstRow; y <= p.job->lastRow; ++y) {
        {
            std::unique_lock lock(p.mutex);
            while (p.slotRow[p.slotOf(y)] != y) {
                if (p.workersWaiting > 0) p.slotFree.notify_all();
                p.emitterWaitsFor = y;
                p.rowReady.wait(lock);
            }
            p.emitterWaitsFor = -1;
        }
        bool goOn = p.job->emit(p.job->context, y, p.slotBuffer(y));
        bool wake;
        {
            std::lock_guard lock(p.mutex);
            p.slotRow[p.slotOf(y)] = -1;
            ++p.emitted;
            if (!goOn) p.stopped = true;
            wake = p.workersWaiting > 0 && (!goOn || p.emitted % p.workers == 0);
        }
        if (wake) p.slotFree.notify_all();
        if (!goOn) return;
    }
}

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

unsigned startWorkers(Pipeline& p, pthread_t* workers, unsigned wanted) {
    unsigned started = 0;
    while (started < wanted && pthread_create(&workers[started], nullptr, workerLoop, &p) == 0) ++started;
    return started;
}

}  // namespace

// One worker per core but the calling thread's, which writes the rows.
unsigned defaultRowThreads() {
    unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMaxThreads);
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
    p.emitterWaitsFor = -1;

    pthread_t workers[kMaxThreads];
    unsigned started = startWorkers(p, workers, threads);
    p.workers = static_cast<int>(started);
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
    p.slotFree.notify_all();
    for (unsigned i = 0; i < started; ++i) pthread_join(workers[i], nullptr);
    grainRelease(p.buffers);
    grainRelease(p.slotRow);
    return true;
}
