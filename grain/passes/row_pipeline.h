// Rows computed on worker threads and handed out on the calling thread in
// row order, so that the host's functions are only ever called from the
// host's thread and a stop after row y leaves exactly rows first..y written.
//
// The workers outlive a job: a sequence's frames reuse them. They end by
// themselves after a while without jobs, and endRowWorkers() ends them (the
// module calls it when its last filter instance goes and at its shutdown).
// A host may also end or unload the module with workers alive; see
// module_thread.h for why that is safe.
#pragma once

#include <cstddef>
#include <cstdint>

struct RowPipelineJob {
    int firstRow;
    int lastRow;      // inclusive
    size_t rowBytes;  // the size of one computed row
    void* context;
    // Fills out with row y; runs on any thread, concurrently with other rows.
    void (*compute)(void* context, int y, uint8_t* out);
    // Takes row y on the calling thread, in order; returns false to stop.
    bool (*emit)(void* context, int y, const uint8_t* row);
};

// How many threads compute rows unless a caller says otherwise:
// rowWorkersForCores of the cores the process may run on (1: the calling
// thread alone), or the number in the environment variable SPECKORA_WORKERS
// when it is set.
unsigned defaultRowThreads();

// One worker per core below eight cores, one fewer from eight on (the
// calling thread, which writes the rows, keeps a core); at least 1.
unsigned rowWorkersForCores(unsigned cores);

// Runs the job with up to `threads` workers (1 or less: on the calling thread
// alone; fewer when threads cannot be started). Returns false when not even
// one row buffer could be had, in which case nothing was emitted. Jobs from
// several threads at once take their turns.
bool runRowPipeline(const RowPipelineJob& job, unsigned threads);

// Ends the kept workers (none run afterwards until the next job); waits for a
// running job first. Not for a static destructor or the library's detach on
// Windows, where a thread's end cannot be awaited.
void endRowWorkers();

// How many kept workers are alive.
unsigned rowWorkersAlive();
