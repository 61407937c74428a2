// Rows computed on many threads reach the host in order, and a stop leaves
// exactly the rows a serial pass would have written.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sched.h>
#endif

#include "common/usable_cores.h"
#include "grain/passes/row_pipeline.h"

namespace {

struct Recorder {
    int width = 37;
    int stopAfter = -1;     // emits before answering stop; -1 never
    bool slowEmit = false;  // the host's writes are the slow side: the ring fills
    std::vector<int> order;
    std::vector<uint8_t> bytes;

    static void compute(void* context, int y, uint8_t* out) {
        auto* self = static_cast<Recorder*>(context);
        for (int x = 0; x < self->width; ++x) out[x] = static_cast<uint8_t>(y * 31 + x * 7);
    }
    static bool emit(void* context, int y, const uint8_t* row) {
        auto* self = static_cast<Recorder*>(context);
        if (self->slowEmit) std::this_thread::sleep_for(std::chrono::microseconds(200));
        self->order.push_back(y);
        self->bytes.insert(self->bytes.end(), row, row + self->width);
        return self->stopAfter < 0 || static_cast<int>(self->order.size()) < self->stopAfter;
    }
};

Recorder run(int first, int last, unsigned threads, int stopAfter, bool slowEmit = false) {
    Recorder recorder;
    recorder.stopAfter = stopAfter;
    recorder.slowEmit = slowEmit;
    RowPipelineJob job{first, last, static_cast<size_t>(recorder.width), &recorder, Recorder::compute, Recorder::emit};
    EXPECT_TRUE(runRowPipeline(job, threads));
    return recorder;
}

}  // namespace

TEST(RowPipeline, ThreadedRunsEmitWhatTheSerialRunEmits) {
    struct Case {
        int first, last, stopAfter;
    };
    // Rows go to the workers in bands of one row, then two, four, up to
    // eight: 103 rows end on a part band, a stop after 17 or 50 rows falls
    // inside one, a stop after 1 or 2 inside the short first ones.
    for (Case c : {Case{0, 199, -1}, Case{5, 9, -1}, Case{3, 3, -1}, Case{0, 199, 1}, Case{0, 199, 17}, Case{10, 12, 2},
                   Case{7, 109, -1}, Case{7, 109, 50}}) {
        Recorder serial = run(c.first, c.last, 1, c.stopAfter);
        for (unsigned threads : {2u, 3u, 8u, 64u, 1000u}) {
            Recorder threaded = run(c.first, c.last, threads, c.stopAfter);
            EXPECT_EQ(threaded.order, serial.order) << threads << " threads, rows " << c.first << "-" << c.last;
            EXPECT_EQ(threaded.bytes, serial.bytes) << threads << " threads";
        }
        int expectedRows = c.stopAfter < 0 ? c.last - c.first + 1 : std::min(c.stopAfter, c.last - c.first + 1);
        EXPECT_EQ(static_cast<int>(serial.order.size()), expectedRows);
        ASSERT_FALSE(serial.order.empty());
        EXPECT_EQ(serial.order.front(), c.first);
    }
}

// Workers then wait for free slots and are woken in batches; none may be
// left asleep, and the rows still come in order.
TEST(RowPipeline, SlowEmitterFillsTheRingWithoutLosingRows) {
    Recorder serial = run(0, 299, 1, -1);
    for (unsigned threads : {2u, 5u, 16u}) {
        for (int stopAfter : {-1, 150}) {
            Recorder threaded = run(0, 299, threads, stopAfter, true);
            std::vector<int> expected(serial.order.begin(), serial.order.begin() + (stopAfter < 0 ? 300 : stopAfter));
            EXPECT_EQ(threaded.order, expected) << threads << " threads";
        }
    }
}

TEST(RowPipeline, EmptyRangeEmitsNothing) {
    Recorder recorder = run(5, 4, 8, -1);
    EXPECT_TRUE(recorder.order.empty());
}

// The workers stay for the next job, which they run alike; once ended, the
// next job starts them again.
TEST(RowPipeline, WorkersAreKeptUntilEnded) {
    endRowWorkers();
    Recorder serial = run(0, 99, 1, -1);
    EXPECT_EQ(rowWorkersAlive(), 0u);
    for (unsigned threads : {6u, 3u, 6u}) {
        Recorder threaded = run(0, 99, threads, -1);
        EXPECT_EQ(threaded.bytes, serial.bytes) << threads << " threads";
        EXPECT_EQ(rowWorkersAlive(), 6u) << "kept from the first job of six";
    }
    endRowWorkers();
    EXPECT_EQ(rowWorkersAlive(), 0u);
    EXPECT_EQ(run(0, 99, 4, -1).bytes, serial.bytes);
    EXPECT_EQ(rowWorkersAlive(), 4u);
    endRowWorkers();
}

// Pinned to one core or two (as taskset, Slurm or a container pins a
// process), the passes take one worker a core, whatever the machine has; on
// one core the calling thread alone.
TEST(RowPipeline, DefaultThreadsFollowTheCoresTheProcessMayUse) {
    if (std::getenv("SPECKORA_WORKERS")) GTEST_SKIP() << "SPECKORA_WORKERS sets the count";
    for (unsigned cores : {1u, 2u}) {
        bool pinned = false;
        unsigned threads = 0;
#if defined(_WIN32)
        DWORD_PTR process = 0, system = 0;
        ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
        DWORD_PTR first = 0;
        for (DWORD_PTR rest = process; rest != 0 && static_cast<unsigned>(__builtin_popcountll(first)) < cores;
             rest &= rest - 1)
            first |= rest & ~(rest - 1);
        if (static_cast<unsigned>(__builtin_popcountll(first)) == cores &&
            SetProcessAffinityMask(GetCurrentProcess(), first)) {
            pinned = true;
            threads = defaultRowThreads();
            SetProcessAffinityMask(GetCurrentProcess(), process);
        }
#else
        // sched_setaffinity pins the calling thread, which is what the count reads.
        std::thread([&] {
            cpu_set_t allowed, set;
            ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
            CPU_ZERO(&set);
            for (int cpu = 0; cpu < CPU_SETSIZE && static_cast<unsigned>(CPU_COUNT(&set)) < cores; ++cpu)
                if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &set);
            if (static_cast<unsigned>(CPU_COUNT(&set)) != cores || sched_setaffinity(0, sizeof set, &set) != 0) return;
            pinned = true;
            threads = defaultRowThreads();
        }).join();
#endif
        if (!pinned) continue;  // the process may not run on that many
        EXPECT_EQ(threads, cores) << cores << " cores";
    }
}

// From eight cores on the calling thread, which writes every row, keeps a
// core of its own; below that every core runs a worker.
TEST(RowPipeline, WorkersLeaveTheWriterACoreFromEightCoresOn) {
    struct Case {
        unsigned cores, workers;
    };
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{4, 4}, Case{7, 7}, Case{8, 7}, Case{15, 14}, Case{64, 63},
                   Case{200, 64}})
        EXPECT_EQ(rowWorkersForCores(c.cores), c.workers) << c.cores << " cores";
}

namespace {

// Rows as Recorder computes them, where a worker at `lateRow` waits (as one
// that has lost its core) until a row past `releasedBy` has been emitted or
// the emitter has stopped, which can only come if the rows after the late
// one do not wait for it.
struct LateWorker : Recorder {
    int lateRow = 40;
    int releasedBy = 60;
    std::thread::id host = std::this_thread::get_id();
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    bool timedOut = false;

    static void compute(void* context, int y, uint8_t* out) {
        auto* self = static_cast<LateWorker*>(context);
        if (y == self->lateRow && std::this_thread::get_id() != self->host) {
            std::unique_lock lock(self->mutex);
            if (!self->changed.wait_for(lock, std::chrono::seconds(30), [&] { return self->released; }))
                self->timedOut = true;
        }
        Recorder::compute(context, y, out);
    }
    static bool emit(void* context, int y, const uint8_t* row) {
        auto* self = static_cast<LateWorker*>(context);
        const bool goOn = Recorder::emit(context, y, row);
        if (y >= self->releasedBy || !goOn) {
            std::lock_guard lock(self->mutex);
            self->released = true;
            self->changed.notify_all();
        }
        return goOn;
    }
};

}  // namespace

// A worker that loses its core holds back no row after its own: the calling
// thread, when it has a core beside the workers, computes a late row itself.
TEST(RowPipeline, ALateWorkerHoldsBackNoRowAfterIt) {
    constexpr unsigned kWorkers = 2;
    if (usableCores() <= kWorkers) GTEST_SKIP() << "the calling thread needs a core beside " << kWorkers << " workers";
    for (int stopAfter : {-1, 45, 41}) {
        Recorder serial = run(0, 199, 1, stopAfter);
        LateWorker late;
        late.stopAfter = stopAfter;
        RowPipelineJob job{0, 199, static_cast<size_t>(late.width), &late, LateWorker::compute, LateWorker::emit};
        EXPECT_TRUE(runRowPipeline(job, kWorkers));
        EXPECT_EQ(late.order, serial.order) << "stop after " << stopAfter;
        EXPECT_EQ(late.bytes, serial.bytes) << "stop after " << stopAfter;
        EXPECT_FALSE(late.timedOut) << "the rows after the late one waited for it";
    }
}
