/*
 * Writes an instance as text lines and reads it back. Lines are matched by position: the leader's
 * name, the Channels line, the delays, then one line per destination channel, so saving and
 * loading must keep the same order. Loading stops at the first line it cannot get, and what
 * earlier lines set stays. The random offset is not written; loading draws it again.
 */
#include <cstdio>

#include "motion/common/saved_lines.h"
#include "motion/trailmate/trailmate_instance.h"
#include "motion/trailmate/trailmate_settings.h"

namespace {

constexpr int kLineCapacity = 276;

bool isMotionChannel(long long channel) { return channel >= 0 && channel < kChannelCount; }

// A complete line replaces the sources, a disabled channel's by 0. Numbers
// are read wide so that large ones wrap.
void parseChannels(TrailmateInstance& instance, const char* line) {
    long long n[1 + kChannelCount] = {};
    int fields = std::sscanf(line, "Channels %lld  %lld %lld %lld  %lld %lld %lld  %lld %lld %lld", &n[0], &n[1], &n[2],
                             &n[3], &n[4], &n[5], &n[6], &n[7], &n[8], &n[9]);
    // The mask is taken even from a line cut short, while the sources need all ten numbers.
    // "Channels 5  2 1 0  0 0 0  0 0 0" enables channels 0 and 2, gives them sources 2 and 0, and
    // sets the other sources to 0.
    if (fields >= 1) instance.enableMask = static_cast<uint32_t>(n[0]);
    if (fields != 1 + kChannelCount) return;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        long long source = n[1 + channel];
        if (!(instance.enableMask & channelBit(channel))) instance.source[channel] = 0;
        else if (isMotionChannel(source)) instance.source[channel] = static_cast<int32_t>(source);
        // A source the module does not know is refused; the channel keeps its own.
    }
}

void parseDelays(TrailmateInstance& instance, const char* line) {
    char after = '\0';
    int fields = std::sscanf(line, "TimeSlip %f Randomize %f PathSlip %f %c", &instance.timeDelay, &instance.randomize,
                             &instance.pathDelay, &after);
    // The %c after a space picks up the first letter of a trailing "Align". A line that ends early
    // therefore clears align, while delays it did not reach keep their values.
    instance.align = fields == 4 && after == 'A';
    // This comes after the scan because the draw is scaled by the randomize just read.
    if (instance.ownItem != 0) drawRandomOffset(instance, instance.ownItem);
}

// "Scale M Add A": each channel row's name and value, in table order; the
// first that does not read ends the line.
void parseChannelLine(TrailmateInstance& instance, int channel, const char* line) {
    for (size_t i = 0; i < kChannelSettings.size(); ++i) {
        const ChannelSetting& row = kChannelSettings[i];
        char format[32];
        std::snprintf(format, sizeof format, "%s%s %%f%%n", i > 0 ? " " : "", row.name);
        float value = 0.0f;
        int used = 0;
        // The %n is not counted in the result, so success is 1. For "Scale 1.5000 Add 10.0000" the
        // first pass uses 12 characters, and the second starts at " Add 10.0000", which is why its
        // format begins with a space.
        if (std::sscanf(line, format, &value, &used) != 1) return;
        (instance.*row.field)[channel] = value;
        line += used;
    }
}

}  // namespace

void saveTrailmate(const TrailmateInstance& instance, const SaveState* state) {
    if (!isLineState(state)) return;
    saveTrackedName(instance.leader, kTrailmateStyle, state);
    const int32_t* s = instance.source;
    writeSavedLine(state, "Channels %d  %d %d %d  %d %d %d  %d %d %d", static_cast<int>(instance.enableMask), s[0],
                   s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
    // Four decimals are kept, so a delay of 0.00004 comes back as 0. The word after the last
    // number is what parseDelays tests for.
    writeSavedLine(state, "TimeSlip %.4f Randomize %.4f PathSlip %.4f%s", instance.timeDelay, instance.randomize,
                   instance.pathDelay, instance.align ? " Align" : "");
    const ChannelSetting& multiplier = kChannelSettings[kMultiplierRow];
    const ChannelSetting& addend = kChannelSettings[kAddendRow];
    for (int channel = 0; channel < kChannelCount; ++channel)
        writeSavedLine(state, "%s %.4f %s %.4f", multiplier.name, (instance.*multiplier.field)[channel], addend.name,
                       (instance.*addend.field)[channel]);
}

void loadTrailmate(TrailmateInstance& instance, const LoadState* state) {
    if (!isLineState(state)) return;
    SavedLineReader reader = beginSavedLines(state);
    char line[kLineCapacity];
    if (!readSavedLine(reader, line, kLineCapacity)) return;
    loadTrackedName(instance.leader, kTrailmateStyle, line);
    // Every source starts from its own channel, also when no Channels line follows.
    for (int channel = 0; channel < kChannelCount; ++channel) instance.source[channel] = channel;
    if (!readSavedLine(reader, line, kLineCapacity)) return;
    parseChannels(instance, line);
    if (!readSavedLine(reader, line, kLineCapacity)) return;
    parseDelays(instance, line);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (!readSavedLine(reader, line, kLineCapacity)) return;
        parseChannelLine(instance, channel, line);
    }
}
