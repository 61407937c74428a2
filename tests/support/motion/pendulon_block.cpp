/*
 * Writes and reads a block of ten lines: one with the masks and the window, then one for each of
 * nine channels in order. The reader takes the writer's layout, so a change to one format has to
 * be made in both.
 */
#include "tests/support/motion/pendulon_block.h"

#include <cstdio>

namespace testing_support {

std::vector<std::string> pendulonBlock(unsigned enable, unsigned replace, double start, double end,
                                       const std::map<int, Wave>& waves) {
    char line[512];
    // The window keeps two decimals and the waves nine: a start of 1.234 is written as 1.23 and
    // reads back as that.
    std::snprintf(line, sizeof line, "Channels %u %u %.2f %.2f", enable, replace, start, end);
    std::vector<std::string> lines{line};
    for (int channel = 0; channel < 9; ++channel) {
        auto found = waves.find(channel);
        Wave w = found == waves.end() ? Wave{1, 1, 0, 0, 0} : found->second;
        std::snprintf(line, sizeof line, " %.9f %.9f %.9f %.9f %.9f", w.frequency, w.amplitude, w.phase, w.damping,
                      w.offset);
        lines.push_back(line);
    }
    return lines;
}

PendulonSettings readPendulonBlock(const std::vector<std::string>& lines) {
    PendulonSettings s;
    // Each early return leaves parsed false; fields read before the failing line keep their new
    // values.
    if (lines.size() != 10) return s;
    if (std::sscanf(lines[0].c_str(), "Channels %u %u %lf %lf", &s.enable, &s.replace, &s.start, &s.end) != 4) return s;
    for (int channel = 0; channel < 9; ++channel) {
        Wave& w = s.channels[channel];
        if (std::sscanf(lines[channel + 1].c_str(), " %lf %lf %lf %lf %lf", &w.frequency, &w.amplitude, &w.phase,
                        &w.damping, &w.offset) != 5)
            return s;
    }
    s.parsed = true;
    return s;
}

}  // namespace testing_support
