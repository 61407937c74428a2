#include "tests/grain/window/filter_panel.h"

#include <gtest/gtest.h>

#include "grain/controls/plugin_panel.h"
#include "tests/support/grain_host_environment.h"
#include "tests/support/stand_in_filter.h"

namespace window_testing {
namespace {

const auto* const kHostGlobals = ::testing::AddGlobalTestEnvironment(new testing_support::GrainHostEnvironment);

}  // namespace

FilterPanel::FilterPanel() {
    const char* error = "unset";
    filter = static_cast<GrainFilter*>(grain_testing::createStandInFilter(&error));
    EXPECT_NE(filter, nullptr) << error;
}

FilterPanel::~FilterPanel() {
    PluginPanel* p = filter->panel;
    // Goes before the filter, through which the panel and its destroy callback are reached.
    if (p->backupInstance) p->destroy(p->backupInstance);
    p->backupInstance = nullptr;
    destroyGrainFilter(filter);
}

PluginPanel* FilterPanel::panel() const { return filter->panel; }

}  // namespace window_testing
