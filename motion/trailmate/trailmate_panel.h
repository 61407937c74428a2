// LW_Trailmate's panel: the leader, the delays, and per destination channel
// its source, multiplier and addend. Only the source popups have a callback;
// the instance changes only when the user confirms.
#pragma once

#include "host/panel_services.h"
#include "motion/trailmate/trailmate_instance.h"

// One destination channel's row; the user data of its source popup.
struct TrailmateRow {
    PanelControl* label;
    PanelControl* source;  // 0 "none", k > 0 source channel k - 1
    PanelControl* multiplier;
    PanelControl* addend;
    // While the row has no source its fields are ghosted and the row keeps
    // the numbers they showed then: a host that still hands on input to a
    // ghosted field changes nothing.
    bool ghosted;
    double keptMultiplier, keptAddend;
};

struct TrailmatePanel {
    PanelID panel;
    PanelControl* leader;
    PanelControl* world;
    PanelControl* timeDelay;
    PanelControl* randomize;
    PanelControl* pathDelay;
    PanelControl* align;
    PanelControl* header;
    TrailmateRow rows[kChannelCount];
};

// The interface activation's panel: 0 after it was shown (or after a control
// could not be made), 2 when a service or the panel cannot be had.
int runTrailmatePanel(GlobalFunc global, TrailmateInstance* instance);
int activateTrailmateInterface(int version, GlobalFunc global, void* instance, void* serverData);

// Creates every control in order and places it; false when one cannot be created.
bool createTrailmateControls(PanelServices* services, GlobalFunc global, TrailmatePanel& panel);

// The instance's values into the controls, with the rows' callbacks, and
// back when the panel is confirmed.
void showTrailmateValues(TrailmatePanel& panel, const TrailmateInstance& instance);
void writeTrailmateValues(const TrailmatePanel& panel, TrailmateInstance& instance);

// A row's fields drawn normally while it has a source, else ghosted.
void showRowFields(TrailmateRow& row);
void onSourceChosen(PanelControl* popup, void* rowData);
