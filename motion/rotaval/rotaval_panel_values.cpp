// The rotaval panel's values: shown from the instance when it opens, written
// back in a fixed order when the user confirms.
#include "motion/common/panel_values.h"
#include "motion/rotaval/rotaval_panel.h"

namespace {

constexpr double kRadiansToDegrees = 57.29578;
// The most characters of a chosen controller's name the description keeps.
constexpr int kChosenNameLimit = 110;

bool buttonOn(PanelControl* control) { return controlValue(control) != 0; }

}  // namespace

void showRotavalValues(RotavalPanel& p, const RotavalInstance& instance) {
    double frames = gPanelFramesPerSecond;
    double degrees = isRotationChannel(instance.controllerChannel) ? kRadiansToDegrees : 1.0;
    setControlValue(p.enable, instance.enabled);
    setControlValue(p.controller, static_cast<int>(instance.controller.id));
    setControlValue(p.endBehaviour, instance.endBehaviour);
    setControlNumber(p.cycleFrom, instance.cycleStart * frames);
    setControlNumber(p.cycleTo, instance.cycleEnd * frames);
    setControlNumber(p.rangeFrom, instance.rangeFrom * degrees);
    setControlNumber(p.rangeTo, instance.rangeTo * degrees);
    setControlValue(p.controllerChannel, instance.controllerChannel);
    for (int channel = 0; channel < kChannelCount; ++channel)
        setControlValue(p.channels[channel], (instance.channelMask & channelBit(channel)) ? 1 : 0);
    setControlValue(p.world, (instance.channelMask & kWorldCoordinatesBit) ? 1 : 0);
    p.openedChannel = instance.controllerChannel;
}

void writeRotavalValues(const RotavalPanel& p, RotavalInstance& instance) {
    instance.enabled = controlValue(p.enable);
    instance.endBehaviour = controlValue(p.endBehaviour);
    chooseTrackedItem(instance.controller, kRotavalStyle, static_cast<ItemID>(controlValue(p.controller)),
                      kChosenNameLimit);
    // Degrees only for the channel the fields were shown in, whatever was chosen since.
    double radians = isRotationChannel(p.openedChannel) ? kDegreesToRadians : 1.0;
    instance.rangeFrom = static_cast<float>(controlNumber(p.rangeFrom) * radians);
    instance.rangeTo = static_cast<float>(controlNumber(p.rangeTo) * radians);
    instance.cycleStart = static_cast<float>(controlNumber(p.cycleFrom) / gPanelFramesPerSecond);
    instance.cycleEnd = static_cast<float>(controlNumber(p.cycleTo) / gPanelFramesPerSecond);
    // A channel the module does not know is refused, as loading refuses it.
    int chosen = controlValue(p.controllerChannel);
    if (chosen >= 0 && chosen < kControllerChannelCount) instance.controllerChannel = chosen;
    for (int channel = 0; channel < kChannelCount; ++channel)
        setMaskBits(instance.channelMask, channelBit(channel), buttonOn(p.channels[channel]));
    setMaskBits(instance.channelMask, kWorldCoordinatesBit, buttonOn(p.world));
}
