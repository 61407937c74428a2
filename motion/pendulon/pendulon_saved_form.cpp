/*
 * Saves a pendulon instance as a header line with both masks and the time window, then one line of
 * five numbers per channel, and loads it in the same order. Loading stops at the first line it
 * cannot get. Whatever was not read keeps its earlier value.
 */
#include <cstdio>

#include "motion/common/saved_lines.h"
#include "motion/pendulon/pendulon_instance.h"
#include "motion/pendulon/pendulon_settings.h"

namespace {

constexpr int kLineCapacity = 276;

// Masks are read wide so that out-of-range numbers wrap instead of overflowing.
void parseHeader(PendulonInstance& instance, const char* line) {
    long long enable = 0, replace = 0;
    double start = 0.0, end = 0.0;
    // A line holding only Channels 7 1 gives 2 fields: both masks are set, the times stay.
    int fields = std::sscanf(line, "Channels %lld %lld %lf %lf", &enable, &replace, &start, &end);
    if (fields >= 1) instance.enableMask = static_cast<uint32_t>(enable);
    if (fields >= 2) instance.replaceMask = static_cast<uint32_t>(replace);
    if (fields >= 3) instance.startTime = start;
    if (fields >= 4) instance.endTime = end;
}

// The wave's fields in table order; the first that does not read ends the line.
void parseChannel(WaveChannel& channel, const char* line) {
    for (const WaveSetting& row : kWaveSettings) {
        double value = 0.0;
        int used = 0;
        // %n is not counted in the result, so 1 means a number was read, and used then moves line
        // past it.
        if (std::sscanf(line, " %lf%n", &value, &used) != 1) return;
        channel.*row.field = value;
        line += used;
    }
}

}  // namespace

void savePendulon(const PendulonInstance& instance, const SaveState* state) {
    if (!isLineState(state)) return;
    // A mask with bit 31 set prints as negative; -1 read back and cast gives 0xFFFFFFFF again.
    writeSavedLine(state, "Channels %d %d %.2f %.2f", static_cast<int>(instance.enableMask),
                   static_cast<int>(instance.replaceMask), instance.startTime, instance.endTime);
    for (const WaveChannel& c : instance.channels) {
        // parseChannel assigns by position, so this order must match kWaveSettings.
        writeSavedLine(state, " %.7f %.7f %.7f %.7f %.7f", c.frequency, c.amplitude, c.phase, c.damping, c.offset);
    }
}

void loadPendulon(PendulonInstance& instance, const LoadState* state) {
    if (!isLineState(state)) return;
    SavedLineReader reader = beginSavedLines(state);
    char line[kLineCapacity];
    if (!readSavedLine(reader, line, kLineCapacity)) return;
    parseHeader(instance, line);
    for (WaveChannel& channel : instance.channels) {
        if (!readSavedLine(reader, line, kLineCapacity)) return;
        parseChannel(channel, line);
    }
}
