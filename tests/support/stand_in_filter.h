// Filter instances linked directly, working with the stand-in host: its
// global lookup names the shared tables' directory and answers "LW Scene
// Info". No messages and no file requester, as before any handler activation.
#pragma once

#include "grain/instance/grain_filter.h"
#include "plughost/services/service_table.h"

namespace grain_testing {

inline HostLink standInHostLink() { return HostLink{plughost::hostGlobalLookup, nullptr, nullptr}; }

// The panel's backups are made the same way.
inline void* createStandInFilter(const char** error) {
    return createGrainFilter(standInHostLink(), createStandInFilter, error);
}

}  // namespace grain_testing
