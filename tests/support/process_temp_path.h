// A path in the temporary folder that is this test process's own: two runs
// of the suites at once (a pinned and an unpinned one, two checkouts) must not
// remove each other's files.
#pragma once

#include <filesystem>
#include <string>

#include "plughost/loading/process_id.h"

namespace testing_support {

inline std::filesystem::path processTempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(plughost::processId()));
}

}  // namespace testing_support
