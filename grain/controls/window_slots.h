// The slots of a kind that need a window. A kind's constant table holds its
// portable slots; the window side, where there is one, fills these into a
// record's table when the record is to live in a window. Where there is no
// window side they stay null.
#pragma once

#include "grain/controls/panel_control.h"

struct WindowSlots {
    int (*event)(PanelControl* control);
    void (*update)(PanelControl* control, unsigned flags);
    void (*focus)(PanelControl* control);
    // Replaces the portable close when the kind has window work to undo.
    void (*close)(PanelControl* control);
};

inline void fillWindowSlots(PanelControl* control, const WindowSlots& slots) {
    if (!control) return;
    control->operations.event = slots.event;
    control->operations.update = slots.update;
    control->operations.focus = slots.focus;
    if (slots.close) control->operations.close = slots.close;
}
