// The shared grain tables held for a test's span, on a stand-in host.
#pragma once

#include <gtest/gtest.h>

#include "grain/tables/grain_tables.h"
#include "plughost/host/host.h"

namespace grain_testing {

class HeldGrainTables {
public:
    HeldGrainTables() {
        held_ = acquireGrainTables(plughost::hostGlobalLookup) == kGrainTablesAcquired;
        EXPECT_TRUE(held_) << "the grain tables cannot be built";
    }
    ~HeldGrainTables() {
        if (held_) releaseGrainTables(plughost::hostGlobalLookup);
    }
    HeldGrainTables(const HeldGrainTables&) = delete;
    HeldGrainTables& operator=(const HeldGrainTables&) = delete;

    const GrainTables& tables() const { return *boundGrainTables(); }

private:
    plughost::Host host_;
    bool held_ = false;
};

}  // namespace grain_testing
