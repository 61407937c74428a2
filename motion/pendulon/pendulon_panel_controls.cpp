// The pendulon panel's controls: creation and placement, initial values,
// user data and callbacks.
#include <initializer_list>

#include "motion/common/panel_builder.h"
#include "motion/common/panel_placement.h"
#include "motion/common/panel_values.h"
#include "motion/pendulon/pendulon_panel.h"
#include "motion/pendulon/pendulon_settings.h"

namespace {

constexpr int kCanvasWidth = 320;
constexpr int kCanvasHeight = 160;
constexpr int kPhaseSliderWidth = 80;
constexpr int kDampingSliderWidth = 10;

// Moves a field in the column right of the canvas so that its value lines up with Damping's.
void lineUpWithDamping(PanelControl* control, PanelControl* damping) {
    // A value begins where its label ends, so with equal left edges the difference of the label
    // widths is the shift: 90 for Damping and 60 for the field move it 30 to the right.
    moveRight(control, controlInt(damping, kControlLabelWidth) - controlInt(control, kControlLabelWidth));
}

// In the column right of the canvas, below `above`.
void placeInColumn(PanelControl* control, PanelControl* canvas, PanelControl* above) {
    placeRightOf(control, canvas);
    placeBelow(control, above);
}

// A slider over the row's range.
PanelControl* addRangeSlider(PanelBuilder& build, const WaveSetting& row, int width) {
    // The slider takes whole numbers, so a fractional end of the range is cut toward zero.
    return build.addSlider(row.label, width, static_cast<int>(row.minimum), static_cast<int>(row.maximum));
}

// The channel the panel opens on: the current one when it is enabled, else the
// lowest enabled one. False when no channel is enabled.
bool chooseOpeningChannel(PendulonInstance& instance) {
    if (currentChannelEnabled(instance)) return true;
    // With channels 2 and 5 enabled and channel 0 current, the panel opens on 2. The loop stops
    // before bit 9, so world positions alone do not count as an enabled channel.
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (instance.enableMask & channelBit(channel)) {
            // The caller has saved the instance before this runs, so a cancelled panel gets its
            // earlier current channel back.
            instance.currentChannel = channel;
            return true;
        }
    }
    return false;
}

}  // namespace

bool createPendulonControls(PanelServices* services, PendulonPanel& p) {
    PanelBuilder build{services, p.panel};
    p.channel = build.addChoice("Channel", kChannelChoices);
    // The popup's label width also serves as the extra gap before Enable and before Additive.
    int channelLabelWidth = controlInt(p.channel, kControlLabelWidth);
    p.enable = build.addBoolean("BoolControl", "Enable");
    placeRightOf(p.enable, p.channel);
    moveRight(p.enable, channelLabelWidth);
    p.additive = build.addBoolean("BoolControl", "Additive");
    placeRightOf(p.additive, p.enable);
    moveRight(p.additive, channelLabelWidth);

    p.canvas = build.addArea("CanvasControl", "", kCanvasWidth, kCanvasHeight);
    p.cycleTime = build.addNumber(kWaveSettings[kWaveFrequency].label);
    placeRightOf(p.cycleTime, p.canvas);
    p.waveSize = build.addNumber(kWaveSettings[kWaveAmplitude].label, kTypeDistance);
    placeInColumn(p.waveSize, p.canvas, p.cycleTime);
    p.offset = build.addNumber(kWaveSettings[kWaveOffset].label, kTypeDistance);
    placeInColumn(p.offset, p.canvas, p.waveSize);
    p.phase = addRangeSlider(build, kWaveSettings[kWavePhase], kPhaseSliderWidth);
    placeInColumn(p.phase, p.canvas, p.offset);
    p.damping = addRangeSlider(build, kWaveSettings[kWaveDamping], kDampingSliderWidth);
    placeInColumn(p.damping, p.canvas, p.phase);
    // This waits until Damping exists, because the label width of the created control is the
    // measure for the other four.
    for (PanelControl* field : {p.cycleTime, p.waveSize, p.phase, p.offset}) lineUpWithDamping(field, p.damping);

    p.startFrame = build.addNumber(kTimeSettings[kTimeStart].label);
    placeBelow(p.startFrame, p.canvas);
    p.endFrame = build.addNumber(kTimeSettings[kTimeEnd].label);
    placeRightOf(p.endFrame, p.startFrame);
    int dampingLabelWidth = controlInt(p.damping, kControlLabelWidth);
    p.copy = build.addArea("ButtonControl", "Copy", dampingLabelWidth, 0);
    placeRightOf(p.copy, p.endFrame);
    // Replaces the x that the placement beside End gave: Copy starts its own label width short of
    // the canvas's right edge. A canvas at 10, 340 wide, and a label of 60 give 290. Paste is
    // placed from Copy, so it has to come afterwards.
    setControlInt(
        p.copy, kControlX,
        controlInt(p.canvas, kControlX) + controlInt(p.canvas, kControlWidth) - controlInt(p.copy, kControlLabelWidth));
    p.paste = build.addArea("ButtonControl", "Paste", dampingLabelWidth, 0);
    placeRightOf(p.paste, p.copy);
    // The builder's flag is read once, after the last control; on false the caller destroys the
    // panel with whatever was created.
    return !build.failed;
}

void startPendulonControls(PendulonPanel& p) {
    PendulonInstance& instance = *p.instance;
    // Must precede the popup's value, since choosing the opening channel may change
    // currentChannel. With no channel enabled, Enable starts off and the current channel stays.
    setControlValue(p.enable, chooseOpeningChannel(instance) ? 1 : 0);
    setControlValue(p.channel, instance.currentChannel);
    // The instance keeps seconds and the panel shows frames: 2 seconds at 30 frames per second
    // appear as 60.
    setControlNumber(p.startFrame, instance.startTime * instance.framesPerSecond);
    setControlNumber(p.endFrame, instance.endTime * instance.framesPerSecond);

    struct Hook {
        PanelControl* control;
        PanelCallback event;
    };
    const Hook hooks[] = {
        {p.channel, onChannel},       {p.enable, onEnable},     {p.additive, onAdditive}, {p.cycleTime, onCycleTime},
        {p.waveSize, onWaveSize},     {p.offset, onOffset},     {p.phase, onPhase},       {p.damping, onDamping},
        {p.startFrame, onStartFrame}, {p.endFrame, onEndFrame}, {p.copy, onCopy},         {p.paste, onPaste},
    };
    for (const Hook& hook : hooks) {
        // Each callback gets the caller's one PendulonPanel by address, so that struct must stay
        // alive and in place while the panel is open.
        setControlData(hook.control, &p);
        setControlCallback(hook.control, kControlEventCallback, hook.event);
    }
    setControlData(p.canvas, &p);
    // The canvas is hooked for drawing, not for events, and needs the same user data to find the
    // instance and the draw functions.
    setControlCallback(p.canvas, kControlDrawCallback, drawPendulonPreview);

    writeChannelMarks(instance);
    // Relies on the channel chosen above, whose parameters fill the fields.
    refreshChannelFields(p);
}
