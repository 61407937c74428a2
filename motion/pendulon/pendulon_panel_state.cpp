// What the pendulon panel keeps module-wide, from one panel to the next.
#include "motion/pendulon/pendulon_panel.h"
#include "motion/pendulon/pendulon_settings.h"

WaveChannel gChannelClipboard = kDefaultWave;

int gPreviewTextHeight = 16;

namespace {

constexpr int kLabelSize = 20;

// Rewritten in place, so the popup shows the marks the next time it draws.
char gChannelLabels[kChannelCount][kLabelSize] = {
    "  Position X", "  Position Y", "  Position Z", "  Heading Angle  ", "  Pitch Angle",
    "  Bank Angle", "  X Scale",    "  Y Scale",    "  Z Scale",
};

char channelMark(const PendulonInstance& instance, int channel) {
    if (!(instance.enableMask & channelBit(channel))) return ' ';
    return (instance.replaceMask & channelBit(channel)) ? '*' : '+';
}

}  // namespace

const char* const kChannelChoices[kChannelCount + 1] = {
    gChannelLabels[0], gChannelLabels[1], gChannelLabels[2], gChannelLabels[3], gChannelLabels[4],
    gChannelLabels[5], gChannelLabels[6], gChannelLabels[7], gChannelLabels[8], nullptr,
};

void writeChannelMarks(const PendulonInstance& instance) {
    for (int channel = 0; channel < kChannelCount; ++channel)
        gChannelLabels[channel][0] = channelMark(instance, channel);
}
