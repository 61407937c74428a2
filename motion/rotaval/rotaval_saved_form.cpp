#include <cstdio>

#include "motion/common/saved_lines.h"
#include "motion/rotaval/rotaval_instance.h"

namespace {

constexpr int kLineCapacity = 140;
// Ranges of the rotation channels are saved in degrees.
constexpr double kRadiansToDegrees = 57.29578;

bool rangeInDegrees(const RotavalInstance& instance) { return isRotationChannel(instance.controllerChannel); }

// Numbers are read wide so that out-of-range ones wrap instead of overflowing.
void parseChannels(RotavalInstance& instance, const char* line) {
    long long mask = 0, channel = 0, end = 0;
    int fields = std::sscanf(line, "Channels %lld %lld %lld", &mask, &channel, &end);
    if (fields >= 1) instance.channelMask = static_cast<uint32_t>(mask);
    // A controller channel the module does not know is refused; the field keeps its value.
    if (fields >= 2 && channel >= 0 && channel < kControllerChannelCount)
        instance.controllerChannel = static_cast<int32_t>(channel);
    if (fields >= 3) instance.endBehaviour = static_cast<int32_t>(end);
}

void parseTimes(RotavalInstance& instance, const char* line) {
    std::sscanf(line, "Times %f to %f", &instance.cycleStart, &instance.cycleEnd);
}

// Only the numbers read are converted; a field the line did not give keeps its radians.
void parseRange(RotavalInstance& instance, const char* line) {
    float from = 0.0f, to = 0.0f;
    int fields = std::sscanf(line, "Range %f to %f", &from, &to);
    double unit = rangeInDegrees(instance) ? kDegreesToRadians : 1.0;
    if (fields >= 1) instance.rangeFrom = static_cast<float>(from * unit);
    if (fields >= 2) instance.rangeTo = static_cast<float>(to * unit);
}

}  // namespace

void saveRotaval(const RotavalInstance& instance, const SaveState* state) {
    if (!isLineState(state)) return;
    saveTrackedName(instance.controller, kRotavalStyle, state);
    writeSavedLine(state, "Channels %d %d %d", static_cast<int>(instance.channelMask), instance.controllerChannel,
                   instance.endBehaviour);
    writeSavedLine(state, "Times %.4f to %.4f", instance.cycleStart, instance.cycleEnd);
    if (rangeInDegrees(instance)) {
        writeSavedLine(state, "Range %.3f to %.3f", instance.rangeFrom * kRadiansToDegrees,
                       instance.rangeTo * kRadiansToDegrees);
    } else {
        writeSavedLine(state, "Range %.4f to %.4f", instance.rangeFrom, instance.rangeTo);
    }
}

void loadRotaval(RotavalInstance& instance, const LoadState* state) {
    if (!isLineState(state)) return;
    instance.enabled = 1;
    SavedLineReader reader = beginSavedLines(state);
    char line[kLineCapacity];
    void (*const parsers[])(RotavalInstance&, const char*) = {parseChannels, parseTimes, parseRange};
    if (!readSavedLine(reader, line, kLineCapacity)) return;
    loadTrackedName(instance.controller, kRotavalStyle, line);
    for (auto parse : parsers) {
        if (!readSavedLine(reader, line, kLineCapacity)) return;
        parse(instance, line);
    }
}
