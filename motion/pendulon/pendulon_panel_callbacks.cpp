// The pendulon panel's callbacks: each edit goes into the instance at once.
#include <cmath>
#include <initializer_list>
#include <limits>

#include "motion/common/panel_values.h"
#include "motion/pendulon/pendulon_panel.h"

namespace {

constexpr double kRadiansToDegrees = 57.29577951;
// A slider at 100 stores 0.9999, which stays below the 1 where dampingFactor changes to its fixed
// rate.
constexpr double kPercentToDamping = 0.00999900009999;
// Slightly more than the inverse of kPercentToDamping, because the result is truncated: 50 is
// stored as 0.49995 and comes back as 50.005, hence 50. An exact inverse could land just under 50
// and show 49.
constexpr double kDampingToPercent = 100.02;
constexpr double kSubstituteCycleTime = 0.1;

// The data is the PendulonPanel that startPendulonControls gave to every control.
PendulonPanel& panelOf(void* data) { return *static_cast<PendulonPanel*>(data); }

WaveChannel& currentWave(PendulonPanel& p) { return p.instance->channels[p.instance->currentChannel]; }

// Truncation towards zero that a loaded NaN or huge value cannot make undefined.
int truncatedInt(double value) {
    // NaN has to go first: it fails both comparisons below and would reach the cast.
    if (std::isnan(value)) return 0;
    constexpr double kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
    if (value <= kLow) return std::numeric_limits<int>::min();
    if (value >= kHigh) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// The channel fields and Additive are ghosted while the current channel is not
// enabled. A host that still hands on their events must not change the
// instance: the fields are shown again as the instance has them.
bool channelFieldsLive(PendulonPanel& p) {
    if (currentChannelEnabled(*p.instance)) return true;
    refreshChannelFields(p);
    return false;
}

}  // namespace

bool currentChannelEnabled(const PendulonInstance& instance) {
    return (instance.enableMask & channelBit(instance.currentChannel)) != 0;
}

// Carries the current channel from the instance to the controls, never the other way. Callers
// change currentChannel or the masks first; the Enable and Channel controls are left to them.
void refreshChannelFields(PendulonPanel& p) {
    const PendulonInstance& instance = *p.instance;
    const WaveChannel& wave = instance.channels[instance.currentChannel];
    // The half rounds a phase that is not negative: 90 degrees may come back from radians as
    // 89.9999999, which plain truncation would show as 89.
    setControlValue(p.phase, truncatedInt(wave.phase * kRadiansToDegrees + 0.5));
    setControlNumber(p.cycleTime, 1.0 / wave.frequency);
    setControlNumber(p.waveSize, wave.amplitude);
    setControlNumber(p.offset, wave.offset);
    setControlValue(p.damping, truncatedInt(wave.damping * kDampingToPercent));
    bool enabled = currentChannelEnabled(instance);
    bool additive = !(instance.replaceMask & channelBit(instance.currentChannel));
    // A channel that is not enabled shows Additive unchecked, whatever its replace bit says.
    setControlValue(p.additive, enabled && additive ? 1 : 0);
    int mode = enabled ? kDrawNormal : kDrawGhosted;
    for (PanelControl* field : {p.phase, p.cycleTime, p.waveSize, p.offset, p.damping, p.additive})
        drawControl(field, mode);
}

void onChannel(PanelControl*, void* data) {
    PendulonPanel& p = panelOf(data);
    int channel = controlValue(p.channel);
    // A popup only offers the nine channels; anything else keeps the current one.
    if (channel < 0 || channel >= kChannelCount) {
        setControlValue(p.channel, p.instance->currentChannel);
        drawControl(p.channel, kDrawRedraw);
        return;
    }
    // Has to change before the calls below, which all look up the channel through it.
    p.instance->currentChannel = channel;
    setControlValue(p.enable, currentChannelEnabled(*p.instance) ? 1 : 0);
    refreshChannelFields(p);
    for (PanelControl* control : {p.channel, p.additive, p.canvas}) drawControl(control, kDrawRedraw);
}

void onEnable(PanelControl*, void* data) {
    PendulonPanel& p = panelOf(data);
    // Only the enable bit changes. The channel's wave and replace bit survive being switched off
    // and are there again when it is switched on.
    setMaskBits(p.instance->enableMask, channelBit(p.instance->currentChannel), controlValue(p.enable) != 0);
    refreshChannelFields(p);
    // The marks are part of the popup's label text, so they are rewritten before the popup is
    // redrawn.
    writeChannelMarks(*p.instance);
    for (PanelControl* control : {p.channel, p.canvas}) drawControl(control, kDrawRedraw);
}

void onAdditive(PanelControl*, void* data) {
    PendulonPanel& p = panelOf(data);
    if (!channelFieldsLive(p)) return;
    // The box and the bit are opposites: unchecking Additive sets the replace bit.
    setMaskBits(p.instance->replaceMask, channelBit(p.instance->currentChannel), controlValue(p.additive) == 0);
    writeChannelMarks(*p.instance);
    drawControl(p.channel, kDrawRedraw);
}

void onCycleTime(PanelControl*, void* data) {
    PendulonPanel& p = panelOf(data);
    if (!channelFieldsLive(p)) return;
    double cycleTime = controlNumber(p.cycleTime);
    // Zero, negative and NaN times all fail this test, so the division only sees a positive time;
    // 4 seconds is stored as 0.25 cycles per second.
    if (cycleTime > 0.0) {
        currentWave(p).frequency = 1.0 / cycleTime;
        drawControl(p.canvas, kDrawRedraw);
    } else {
        setControlNumber(p.cycleTime, kSubstituteCycleTime);
    }
}

// The canvas is not redrawn here or in onOffset, because the preview draws every wave at height 1
// without its offset.
void onWaveSize(PanelControl*, void* data) {
    PendulonPanel& p = panelOf(data);
    if (channelFieldsLive(p)) currentWave(p).amplitude = controlNumber(p.waveSize);
}

void onOffset(PanelControl*, void* data) {
    PendulonPanel& p = panelOf(data);
    if (channelFieldsLive(p)) currentWave(p).offset = controlNumber(p.offset);
}

void onPhase(PanelControl*, void* data) {
    PendulonPanel& p = panelOf(data);
    if (!channelFieldsLive(p)) return;
    currentWave(p).phase = controlValue(p.phase) * kDegreesToRadians;
    drawControl(p.canvas, kDrawRedraw);
}

void onDamping(PanelControl*, void* data) {
    PendulonPanel& p = panelOf(data);
    if (!channelFieldsLive(p)) return;
    currentWave(p).damping = controlValue(p.damping) * kPercentToDamping;
    drawControl(p.canvas, kDrawRedraw);
}

void onStartFrame(PanelControl*, void* data) {
    PendulonPanel& p = panelOf(data);
    PendulonInstance& instance = *p.instance;
    double frame = controlNumber(p.startFrame);
    // Frames are stored as seconds: frame 45 at 30 per second is 1.5. A negative frame is turned
    // down and the field shows the stored start again.
    if (frame >= 0.0) instance.startTime = frame / instance.framesPerSecond;
    else setControlNumber(p.startFrame, instance.startTime * instance.framesPerSecond);
}

void onEndFrame(PanelControl*, void* data) {
    PendulonPanel& p = panelOf(data);
    PendulonInstance& instance = *p.instance;
    double frame = controlNumber(p.endFrame);
    // Only the sign is checked. An end that is not after the start is accepted, and evaluation
    // then takes it as no window at all.
    if (frame > 0.0) instance.endTime = frame / instance.framesPerSecond;
    else setControlNumber(p.endFrame, instance.endTime * instance.framesPerSecond);
}

void onCopy(PanelControl*, void* data) {
    PendulonPanel& p = panelOf(data);
    // Goes to the panel's own clipboard; runPendulonPanel moves it to gChannelClipboard when the
    // panel closes, confirmed or not.
    p.clipboard = currentWave(p);
}

void onPaste(PanelControl*, void* data) {
    PendulonPanel& p = panelOf(data);
    // Only the wave is pasted; whether the channel adds or replaces stays as it was.
    currentWave(p) = p.clipboard;
    // Pasting also enables the channel, and does so before the refresh, which would otherwise
    // ghost the fields just filled.
    setMaskBits(p.instance->enableMask, channelBit(p.instance->currentChannel), true);
    refreshChannelFields(p);
    writeChannelMarks(*p.instance);
    setControlValue(p.enable, 1);
    for (PanelControl* control : {p.enable, p.channel, p.canvas}) drawControl(control, kDrawRedraw);
}
