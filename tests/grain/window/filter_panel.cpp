#include "tests/grain/window/filter_panel.h"

#include <gtest/gtest.h>

#include "grain/controls/plugin_panel.h"
#include "grain/tables/shared_directory_name.h"
#include "tests/support/grain_host.h"
#include "tests/support/stand_in_filter.h"

namespace window_testing {
namespace {

// The host's numbers name the shared tables, apart from other test processes.
class HostGlobals : public ::testing::Environment {
public:
    void SetUp() override { sharedDirectoryName(testing_support::GrainHost::lookup()); }

private:
    testing_support::GrainHost host_;
};
const auto* const kHostGlobals = ::testing::AddGlobalTestEnvironment(new HostGlobals);

}  // namespace

FilterPanel::FilterPanel() {
    const char* error = "unset";
    filter = static_cast<GrainFilter*>(grain_testing::createStandInFilter(&error));
    EXPECT_NE(filter, nullptr) << error;
}

FilterPanel::~FilterPanel() {
    PluginPanel* p = filter->panel;
    if (p->backupInstance) p->destroy(p->backupInstance);
    p->backupInstance = nullptr;
    destroyGrainFilter(filter);
}

PluginPanel* FilterPanel::panel() const { return filter->panel; }

}  // namespace window_testing
