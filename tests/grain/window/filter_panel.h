// A real filter instance for a window test, made with the stand-in host; a
// backup its panel's layout made goes with it.
#pragma once

#include "grain/instance/grain_filter.h"

namespace window_testing {

struct FilterPanel {
    GrainFilter* filter;
    FilterPanel();
    ~FilterPanel();
    FilterPanel(const FilterPanel&) = delete;
    FilterPanel& operator=(const FilterPanel&) = delete;
    PluginPanel* panel() const;
};

}  // namespace window_testing
