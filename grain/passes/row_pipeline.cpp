#include "grain/passes/row_pipeline.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "common/usable_cores.h"
#include "grain/passes/module_lock.h"
#include "grain/passes/module_thread.h"
#include "grain/tables/allocation.h"

namespace {

constexpr unsigned kMaxThreads = 64;
constexpr unsigned kSlotsPerThread = 4;

// The workers take rows in bands of a few: each hand-off between threads
// costs (under Wine most of all), and a band still reaches the host row by
// row, so a stop leaves exactly the rows before it written.
//
// The first bands are short: the host's thread writes nothing before the
// first band is done, so `ramp` bands of one row come first, then as many of
// two, and so on up to `rows`: writing starts after one row's work.
struct Bands {
    const RowPipelineJob* job;
    int rows;  // the most a band holds
    int ramp;  // bands of each size below rows

    int firstOf(int band) const {
        int row = job->firstRow;
        for (int size = 1; size < rows; size *= 2) {
            if (band < ramp) return row + band * size;
            row += ramp * size;
            band -= ramp;
        }
        return row + band * rows;
    }
    int lastOf(int band) const { return std::min(firstOf(band + 1) - 1, job->lastRow); }
    int count() const {
        int band = 0;
        while (firstOf(band) <= job->lastRow) ++band;
        return band;
    }

    // Fills out with the band's rows; with `published`, gives up (false)
    // before the next row once it holds the band.
    bool computeRows(int band, uint8_t* out, const int* published = nullptr) const {
        for (int y = firstOf(band); y <= lastOf(band); ++y, out += job->rowBytes) {
            if (published && __atomic_load_n(published, __ATOMIC_ACQUIRE) == band) return false;
            job->compute(job->context, y, out);
        }
        return true;
    }
    static void compute(void* context, int band, uint8_t* out) {
        static_cast<const Bands*>(context)->computeRows(band, out);
    }
    static bool emit(void* context, int band, const uint8_t* rows) {
        const auto& b = *static_cast<const Bands*>(context);
        for (int y = b.firstOf(band); y <= b.lastOf(band); ++y, rows += b.job->rowBytes)
            if (!b.job->emit(b.job->context, y, rows)) return false;
        return true;
    }
};

// A ring of row buffers: row y lives in slot (y - first) % slots until emitted.
// (The pipeline's rows are the bands above.)
//
// Waking threads is what costs when the host's writes are the slow side and
// the ring stays full: the emitter wakes a worker only when it waits for that
// worker's row, and wakes the workers waiting for slots only once enough
// slots are free for all of them (or before it waits itself, since the row it
// waits for may belong to one of them).
//
// A slot is busy while a worker computes into it. That may outlast the row's
// emission: an emitter with a core of its own computes a late row itself,
// into the spare buffer, and the slot is free again once its worker is done.
struct Pipeline {
    const RowPipelineJob* job;
    const Bands* bands;
    uint8_t* buffers;
    uint8_t* spare;  // a row the emitter computes itself
    int* slotRow;    // the row a slot holds once computed, -1 while free or in work
    bool* busy;
    int slots;
    int workers;
    int nextToClaim;
    int emitted;          // rows emitted so far
    int emitterWaitsFor;  // the row the emitter sleeps for, -1 while it does not
    int workersWaiting;   // workers asleep until their row's slot is free
    bool stopped;
    bool emitterSpins;  // the emitter has a core of its own
    ModuleMutex mutex;
    ModuleCondition rowReady;  // the emitter's
    ModuleCondition slotFree;  // the workers'

    uint8_t* slotBuffer(int y) { return buffers + static_cast<size_t>(slotOf(y)) * job->rowBytes; }
    int slotOf(int y) const { return (y - job->firstRow) % slots; }
    bool slotAvailable(int y) const { return y - job->firstRow < emitted + slots && !busy[slotOf(y)]; }
    bool emittedAlready(int y) const { return y - job->firstRow < emitted; }
};

void workerLoop(Pipeline* job) {
    Pipeline& p = *job;
    for (;;) {
        int y;
        {
            std::unique_lock lock(p.mutex);
            if (p.stopped || p.nextToClaim > p.job->lastRow) return;
            y = p.nextToClaim++;
            while (!p.stopped && !p.slotAvailable(y) && !p.emittedAlready(y)) {
                ++p.workersWaiting;
                p.slotFree.wait(lock);
                --p.workersWaiting;
            }
            if (p.stopped) return;
            if (p.emittedAlready(y)) continue;  // the emitter computed it
            p.busy[p.slotOf(y)] = true;
        }
        p.job->compute(p.job->context, y, p.slotBuffer(y));
        bool wake = false, wakeWorkers = false;
        {
            std::lock_guard lock(p.mutex);
            p.busy[p.slotOf(y)] = false;
            if (p.emittedAlready(y)) {
                wakeWorkers = p.workersWaiting > 0;  // the row went from the spare: the slot is free again
            } else {
                __atomic_store_n(&p.slotRow[p.slotOf(y)], y, __ATOMIC_RELEASE);
                wake = p.emitterWaitsFor == y;
            }
        }
        if (wake) p.rowReady.notify_one();
        if (wakeWorkers) p.slotFree.notify_all();
    }
}

// How long an emitter with a core of its own spins for a row before it
// computes the row itself: well under a 1080p row's work.
constexpr auto kEmitterSpin = std::chrono::microseconds(20);

inline void pauseSpin() {
#if defined(__i386__) || defined(__x86_64__)
    __builtin_ia32_pause();
#endif
}

// Whether row y is there within the spin: with a core of its own the spin
// takes nothing from the workers.
bool spunUntilComputed(const Pipeline& p, int y) {
    const int* slot = &p.slotRow[p.slotOf(y)];
    const auto until = std::chrono::steady_clock::now() + kEmitterSpin;
    for (;;) {
        for (int i = 0; i < 64; ++i, pauseSpin())
            if (__atomic_load_n(slot, __ATOMIC_ACQUIRE) == y) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
    }
}

// Row y computed by the emitter into the spare, band row by band row, given
// up as soon as its worker has it (the row's bytes are the same from either).
// A worker loses its core for a time slice whenever the host's other threads
// want more cores than are idle, and every row after its row waits: the
// emitter's core is idle meanwhile. Returns the row's bytes.
const uint8_t* computedByEmitter(Pipeline& p, int y) {
    const int slot = p.slotOf(y);
    bool wake;
    {
        std::lock_guard lock(p.mutex);
        if (p.nextToClaim == y) ++p.nextToClaim;  // no worker will take it
        wake = p.workersWaiting > 0;              // the row's own worker among them, perhaps
    }
    if (wake) p.slotFree.notify_all();
    if (!p.bands->computeRows(y, p.spare, &p.slotRow[slot])) return p.slotBuffer(y);
    // A worker still at row y frees its slot when done; one yet to start it
    // finds it emitted and goes on.
    return p.spare;
}

// Row y's bytes, once there.
const uint8_t* awaitRow(Pipeline& p, int y) {
    if (p.emitterSpins) return spunUntilComputed(p, y) ? p.slotBuffer(y) : computedByEmitter(p, y);
    std::unique_lock lock(p.mutex);
    while (p.slotRow[p.slotOf(y)] != y) {
        if (p.workersWaiting > 0) p.slotFree.notify_all();
        p.emitterWaitsFor = y;
        p.rowReady.wait(lock);
    }
    p.emitterWaitsFor = -1;
    return p.slotBuffer(y);
}

void emitInOrder(Pipeline& p) {
    for (int y = p.job->firstRow; y <= p.job->lastRow; ++y) {
        bool goOn = p.job->emit(p.job->context, y, awaitRow(p, y));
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

// The workers kept between jobs. A job is posted with a new generation; the
// workers it wants (by index) run it, the others sleep on. Workers 0 ..
// alive - 1 run; the top one ends by itself once it has been idle for a
// while, so that a host that stops calling (or unloads the module without
// ending it) is left with no thread of the module. Telling them all to end
// starts a new epoch: a worker of an older one leaves at once.
//
// The threads' records are touched only under `turn`: by a job starting
// workers and by endRowWorkers.
struct WorkerPool {
    ModuleMutex turn;  // held for a whole job: one job at a time
    ModuleMutex mutex;
    ModuleCondition wake;  // the workers': a job posted, the end, or the top worker gone
    ModuleCondition idle;  // the poster's: the last worker left the job
    ModuleThread threads[kMaxThreads];
    unsigned alive = 0;
    unsigned epoch = 0;
    unsigned generation = 0;
    unsigned inJob = 0;  // workers inside the posted job
    Pipeline* job = nullptr;
};

// Never destroyed: a worker may still wait on the pool when the module's
// statics go (at process exit Windows has ended the threads, wherever they
// were), and destroying what it waits on would hang or fault.
union PoolStorage {
    WorkerPool pool;
    PoolStorage() : pool() {}
    ~PoolStorage() {}
};
PoolStorage gPoolStorage;
WorkerPool& gPool = gPoolStorage.pool;

// Long enough for a sequence's next frame to find the workers, short enough
// that a host done with the module soon has none of its threads.
constexpr auto kIdleEnd = std::chrono::seconds(2);

// A worker's start argument: its index and its epoch (which it may first look
// at after a later epoch has begun), the epoch cut to the bits left.
constexpr unsigned kIndexBits = 6;
static_assert(kMaxThreads <= 1u << kIndexBits);
uintptr_t workerArgument(unsigned index, unsigned epoch) { return index | uintptr_t{epoch} << kIndexBits; }
uintptr_t epochOf(uintptr_t argument) { return argument >> kIndexBits; }

void poolWorker(void* argument) {
    const auto started = reinterpret_cast<uintptr_t>(argument);
    const auto index = static_cast<unsigned>(started & ((1u << kIndexBits) - 1));
    const uintptr_t epoch = epochOf(started);
    std::unique_lock lock(gPool.mutex);
    unsigned seen = 0;  // posts count from 1: a worker started for a job finds it
    auto idleSince = std::chrono::steady_clock::now();
    for (;;) {
        if (epochOf(workerArgument(0, gPool.epoch)) != epoch) return;
        if (gPool.job && gPool.generation != seen) {
            seen = gPool.generation;
            Pipeline* p = gPool.job;
            if (static_cast<int>(index) >= p->workers) continue;
            ++gPool.inJob;
            lock.unlock();
            workerLoop(p);
            lock.lock();
            if (--gPool.inJob == 0) gPool.idle.notify_all();
            idleSince = std::chrono::steady_clock::now();
            continue;
        }
        const auto deadline = idleSince + kIdleEnd;
        if (std::chrono::steady_clock::now() < deadline) {
            gPool.wake.wait_until(lock, deadline);
        } else if (index + 1 == gPool.alive) {
            --gPool.alive;
            gPool.wake.notify_all();  // the next one down may be idle as long
            return;
        } else {
            gPool.wake.wait(lock);
        }
    }
}

// Starts kept workers until there are `wanted` and posts the job to them, in
// one step so that none ends between; returns how many workers it has.
unsigned post(Pipeline& p, unsigned wanted) {
    std::unique_lock lock(gPool.mutex);
    while (gPool.alive < wanted) {
        ModuleThread& thread = gPool.threads[gPool.alive];
        finishModuleThread(thread);  // one that ended by itself
        void* argument = reinterpret_cast<void*>(workerArgument(gPool.alive, gPool.epoch));
        if (!startModuleThread(thread, poolWorker, argument)) break;
        ++gPool.alive;
    }
    p.workers = static_cast<int>(std::min(gPool.alive, wanted));
    if (p.workers == 0) return 0;
    gPool.job = &p;
    ++gPool.generation;
    lock.unlock();
    gPool.wake.notify_all();
    return static_cast<unsigned>(p.workers);
}

// After the emitter is done: no worker may touch the job any more.
void retire(Pipeline& p) {
    {
        std::lock_guard lock(p.mutex);
        p.stopped = true;
    }
    p.slotFree.notify_all();
    std::unique_lock lock(gPool.mutex);
    gPool.job = nullptr;
    gPool.idle.wait(lock, [] { return gPool.inJob == 0; });
}

bool runOnWorkers(const RowPipelineJob& job, const Bands& bands, unsigned threads, int rows) {
    Pipeline p{};
    p.job = &job;
    p.slots = static_cast<int>(std::min<unsigned>(threads * kSlotsPerThread, static_cast<unsigned>(rows)));
    p.bands = &bands;
    p.buffers = static_cast<uint8_t*>(grainAllocate(job.rowBytes * static_cast<size_t>(p.slots + 1)));
    p.slotRow = static_cast<int*>(grainAllocate((sizeof(int) + sizeof(bool)) * static_cast<size_t>(p.slots)));
    bool ran = true;
    if (p.buffers && p.slotRow) {
        p.spare = p.buffers + job.rowBytes * static_cast<size_t>(p.slots);
        std::fill(p.slotRow, p.slotRow + p.slots, -1);
        p.busy = reinterpret_cast<bool*>(p.slotRow + p.slots);
        std::fill(p.busy, p.busy + p.slots, false);
        p.nextToClaim = job.firstRow;
        p.emitterWaitsFor = -1;
    }
    if (!p.buffers || !p.slotRow || post(p, threads) == 0) {
        ran = runSerial(job);
    } else {
        p.emitterSpins = static_cast<unsigned>(p.workers) < usableCores();
        emitInOrder(p);
        retire(p);
    }
    grainRelease(p.buffers);
    grainRelease(p.slotRow);
    return ran;
}

// Bands small enough that every worker has several, at most kMostBandRows.
int bandRows(int rows, unsigned threads) {
    constexpr int kMostBandRows = 8, kBandsPerThread = 8;
    return std::clamp(rows / static_cast<int>(threads * kBandsPerThread), 1, kMostBandRows);
}

}  // namespace

// Below eight cores one worker per core: the rows' work outweighs the
// host's writes, the calling thread sleeps while it waits for rows, and one
// worker fewer would leave a core idle most of the call. From eight on the
// workers' share of the rows takes about as long as the writes, which then
// set the pace: the calling thread needs a core of its own, since each time
// it waits for a worker's time slice, every worker waits for it.
unsigned rowWorkersForCores(unsigned cores) {
    constexpr unsigned kCoresWithTheirOwnWriter = 8;
    return std::clamp(cores >= kCoresWithTheirOwnWriter ? cores - 1 : cores, 1u, kMaxThreads);
}

unsigned defaultRowThreads() {
    if (const char* limit = std::getenv("SPECKORA_WORKERS")) {
        char* end = nullptr;
        unsigned long wanted = std::strtoul(limit, &end, 10);
        if (end != limit && *end == '\0' && wanted >= 1)
            return static_cast<unsigned>(std::min<unsigned long>(wanted, kMaxThreads));
    }
    return rowWorkersForCores(usableCores());
}

bool runRowPipeline(const RowPipelineJob& job, unsigned threads) {
    if (job.lastRow < job.firstRow) return true;
    int rows = job.lastRow - job.firstRow + 1;
    threads = std::min({threads, kMaxThreads, static_cast<unsigned>(rows)});
    if (threads <= 1) return runSerial(job);
    Bands bands{&job, bandRows(rows, threads), static_cast<int>(threads)};
    RowPipelineJob banded{0,      bands.count() - 1, job.rowBytes * static_cast<size_t>(bands.rows),
                          &bands, Bands::compute,    Bands::emit};
    std::lock_guard turn(gPool.turn);
    return runOnWorkers(banded, bands, threads, banded.lastRow + 1);
}

void endRowWorkers() {
    std::lock_guard turn(gPool.turn);
    {
        std::lock_guard lock(gPool.mutex);
        ++gPool.epoch;
        gPool.alive = 0;
    }
    gPool.wake.notify_all();
    for (ModuleThread& thread : gPool.threads) finishModuleThread(thread);
}

unsigned rowWorkersAlive() {
    std::lock_guard lock(gPool.mutex);
    return gPool.alive;
}

#if !defined(_WIN32)
namespace {

// Natively the library's destructors run at dlclose and at exit while the
// workers still live and nothing they need to leave is held: they are ended
// there, the only way to be sure none runs in an unmapped library. (On
// Windows they keep the module loaded themselves; see module_thread.h.)
struct EndWorkersWithTheLibrary {
    ~EndWorkersWithTheLibrary() { endRowWorkers(); }
} gEndWorkersWithTheLibrary;

}  // namespace
#endif
