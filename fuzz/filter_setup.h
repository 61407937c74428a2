// Shared by the filter's frame targets: the stand-in host (for the tables'
// directory name and the render region) and two instances for the whole
// run, one never loaded and one that every input loads into after taking the
// first one's values back. Creating instances per input would decode the
// panel's pictures each time.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "grain/instance/grain_filter.h"
#include "grain/settings/parameter_block_reader.h"
#include "plughost/host/host.h"
#include "tests/support/stand_in_filter.h"

namespace filter_fuzz {

inline void ignoreMessage(const char*, const char*) {}
inline constexpr InfoMessages kQuietMessages{ignoreMessage, ignoreMessage, ignoreMessage};

struct Setup {
    plughost::Host host;
    void* pristine = nullptr;
    void* work = nullptr;
    Setup() {
        const char* error = nullptr;
        pristine = grain_testing::createStandInFilter(&error);
        work = grain_testing::createStandInFilter(&error);
        if (!pristine || !work) std::abort();
    }
};

// The setup, its record of lookups cleared (a fuzz run makes millions), and
// the working instance back at the defaults, ready for this input's settings.
inline Setup& freshSetup() {
    static Setup made;
    made.host.services.clearLookups();
    if (copyGrainFilter(made.pristine, made.work)) std::abort();
    return made;
}

inline GrainFilter& workFilter(Setup& setup) { return *static_cast<GrainFilter*>(setup.work); }

// What one pass leaves, which the plain and the fast pass must leave alike:
// the output, each pixel's writes, and the progress monitor's calls.
struct PassOutcome {
    std::vector<uint8_t> output;
    std::vector<int> writes;
    unsigned steps;
    int inits, dones;
    bool operator==(const PassOutcome&) const = default;
};

}  // namespace filter_fuzz
