// Sharing the grain tables: found by name, built by whoever comes first,
// freed by the last holder.
#include "grain/tables/grain_tables.h"

#include "grain/tables/shared_directory.h"
#include "grain/tables/shared_directory_name.h"

namespace {
const GrainTables* gBound = nullptr;
}

const GrainTables* boundGrainTables() { return gBound; }

int acquireGrainTables(GlobalFunc lookup) {
    const char* directory = sharedDirectoryName(lookup);
    void* data = findNamedBlock(directory, kGrainTablesName);
    if (data) {
        gBound = static_cast<const GrainTables*>(data);
    } else {
        data = registerNamedBlock(directory, kGrainTablesName, sizeof(GrainTables));
        // gBound keeps its earlier value here, so callers must go by the result.
        if (!data) return kGrainTablesFailed;
        auto* tables = static_cast<GrainTables*>(data);
        fillBytePermutations(*tables);
        gBound = tables;
        fillShuffleAndGradients(*tables);
    }
    // A new block has 0 holds, so builder and finder both add one: two acquires give 2, and the
    // second release brings it back to 0.
    adjustNamedBlockHold(data, +1);
    return kGrainTablesAcquired;
}

// Finds the block by name again instead of using gBound, which it leaves unchanged; when no block
// is found, nothing happens.
void releaseGrainTables(GlobalFunc lookup) {
    const char* directory = sharedDirectoryName(lookup);
    void* data = findNamedBlock(directory, kGrainTablesName);
    if (data && adjustNamedBlockHold(data, -1) <= 0) removeNamedBlock(directory, data);
}
