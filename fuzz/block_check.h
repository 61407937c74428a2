// Shared by the parameter block fuzz targets: whatever a load read into a
// filter instance, the block the instance then saves must load into an
// instance of default values and save again to the same bytes.
#pragma once

#include <cstdlib>
#include <string>

#include "grain/settings/parameter_block_reader.h"
#include "grain/settings/parameter_block_writer.h"
#include "grain/instance/grain_filter.h"
#include "tests/support/stand_in_filter.h"
#include "plughost/filter/filter_settings.h"
#include "plughost/services/memory_states.h"

namespace block_fuzz {

inline void ignoreMessage(const char*, const char*) {}
inline constexpr InfoMessages kQuietMessages{ignoreMessage, ignoreMessage, ignoreMessage};

inline std::string savedBlock(void* instance) {
    plughost::MemorySaveState saver(kStateBinary);
    if (saveParameterBlock(instance, saver.state())) std::abort();
    return saver.bytes();
}

// A line of more than 254 characters is more than the reader takes back:
// the writer must never write one.
inline bool linesFitTheReader(const std::string& block) {
    size_t start = 0;
    for (size_t end; (end = block.find('\0', start)) != std::string::npos; start = end + 1)
        if (end - start > 254) return false;
    return true;
}

// Two instances for the whole run: one never loaded, one that every input
// loads into after taking the first one's values back. Creating instances
// per input would decode the panel's pictures each time.
struct Instances {
    void* pristine;
    void* work;
};

inline const Instances& instances() {
    static const Instances made = [] {
        const char* error = nullptr;
        Instances i{grain_testing::createStandInFilter(&error), grain_testing::createStandInFilter(&error)};
        if (!i.pristine || !i.work) std::abort();
        return i;
    }();
    return made;
}

inline void resetWork() {
    if (copyGrainFilter(instances().pristine, instances().work)) std::abort();
}

inline void loadAndCheck(const LoadState* state) {
    void* work = instances().work;
    resetWork();
    loadParameterBlockWithReport(work, state, &kQuietMessages);
    const std::string first = savedBlock(work);
    if (first.size() % 2 != 0) std::abort();
    if (!linesFitTheReader(first)) std::abort();

    // Read back line by line, as a scene host does: a reference read from a
    // parameter file may hold newline bytes, which a byte-mode host splits at.
    resetWork();
    plughost::MemoryLoadState reader(plughost::blockLines(first));
    if (loadParameterBlock(work, reader.state(), &kQuietMessages)) std::abort();
    if (savedBlock(work) != first) std::abort();
}

}  // namespace block_fuzz
