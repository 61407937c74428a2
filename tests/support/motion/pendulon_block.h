// Pendulon's saved block, written and read back by tests.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct Wave {
    double frequency, amplitude, phase, damping, offset;
};

// A saved block with the given masks and window; unnamed channels keep the defaults.
std::vector<std::string> pendulonBlock(unsigned enable, unsigned replace, double start, double end,
                                       const std::map<int, Wave>& waves);

// A saved block read back; false in `parsed` when a line does not parse.
struct PendulonSettings {
    bool parsed = false;
    unsigned enable = 0, replace = 0;
    double start = 0.0, end = 0.0;
    std::array<Wave, 9> channels{};
};

PendulonSettings readPendulonBlock(const std::vector<std::string>& lines);

}  // namespace testing_support
