// One stand-in host for a whole test program whose numbers name the shared
// tables, as in the module, so that test processes running side by side
// (under Wine: one session) never meet there.
#pragma once

#include <gtest/gtest.h>

#include "grain/tables/shared_directory_name.h"
#include "tests/support/grain_host.h"

namespace testing_support {

class GrainHostEnvironment : public ::testing::Environment {
public:
    void SetUp() override { sharedDirectoryName(GrainHost::lookup()); }

private:
    GrainHost host_;
};

}  // namespace testing_support
