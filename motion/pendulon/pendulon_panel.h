// LW_Pendulon's panel: one channel at a time, a preview of its wave, and a
// clipboard of one channel's parameters that outlives the panel.
#pragma once

#include "host/panel_services.h"
#include "motion/pendulon/pendulon_instance.h"

// The user data of every control.
struct PendulonPanel {
    PanelID panel;
    const PanelDrawFunctions* draw;
    PanelControl* channel;
    PanelControl* enable;
    PanelControl* additive;
    PanelControl* canvas;
    PanelControl* phase;
    PanelControl* cycleTime;
    PanelControl* waveSize;
    PanelControl* offset;
    PanelControl* damping;
    PendulonInstance* instance;
    WaveChannel clipboard;
    // The controls no callback redraws.
    PanelControl* startFrame;
    PanelControl* endFrame;
    PanelControl* copy;
    PanelControl* paste;
};

// Module-wide: what Copy took, from one panel to the next.
extern WaveChannel gChannelClipboard;
// Module-wide: the text height the preview leaves for its tick labels,
// 16 until a panel learns the host's.
extern int gPreviewTextHeight;

// The Channel popup's choices: the nine channel labels, closed by null. Each
// label's first character marks its channel: blank when it is not enabled,
// '*' when it replaces the item's value, '+' when it adds to it.
extern const char* const kChannelChoices[kChannelCount + 1];
void writeChannelMarks(const PendulonInstance& instance);

// The interface activation's panel: 0 after it was shown, 2 when a service or
// the panel cannot be had.
int runPendulonPanel(GlobalFunc global, PendulonInstance* instance);

// Creates every control in order and places it; false when one cannot be created.
bool createPendulonControls(PanelServices* services, PendulonPanel& panel);
// Initial values, user data and callbacks.
void startPendulonControls(PendulonPanel& panel);

// Shows the current channel's parameters, and ghosts them and Additive when
// the channel is not enabled.
void refreshChannelFields(PendulonPanel& panel);
bool currentChannelEnabled(const PendulonInstance& instance);

void drawPendulonPreview(PanelControl* canvas, void* panelData);

// The callbacks, by the control they serve.
void onChannel(PanelControl*, void* panelData);
void onEnable(PanelControl*, void* panelData);
void onAdditive(PanelControl*, void* panelData);
void onCycleTime(PanelControl*, void* panelData);
void onWaveSize(PanelControl*, void* panelData);
void onOffset(PanelControl*, void* panelData);
void onPhase(PanelControl*, void* panelData);
void onDamping(PanelControl*, void* panelData);
void onStartFrame(PanelControl*, void* panelData);
void onEndFrame(PanelControl*, void* panelData);
void onCopy(PanelControl*, void* panelData);
void onPaste(PanelControl*, void* panelData);
