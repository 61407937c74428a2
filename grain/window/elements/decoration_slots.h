// What the decoration kinds (separator, text, inset, bitmap) share: they live
// only in an open panel window, so their tables are whole here.
#pragma once

#include "grain/controls/plugin_panel.h"

// The table of a decoration kind: its event, update and close slots, the
// common reset, and destroy as close then free.
constexpr ControlOperations decorationOperations(int (*event)(PanelControl*), void (*update)(PanelControl*, unsigned),
                                                 void (*close)(PanelControl*)) {
    ControlOperations operations{};
    operations.event = event;
    operations.update = update;
    operations.close = close;
    operations.reset = resetControlState;
    operations.destroy = closeAndRelease;
    return operations;
}

// Paints the panel background over the record's rectangle.
void eraseControlArea(PluginPanel* panel, const PanelControl* control);

// What an update of a record that is not laid out does instead: close it.
// True when it was closed.
bool closedUnlessLaidOut(PanelControl* control);

// How a decoration paints the background back over what it drew.
using EraseArea = void (*)(PluginPanel* panel, const PanelControl* control);

// What every decoration's update does first: find the owning panel, erase
// when the flags ask, and close a record that is not laid out. The panel to
// go on with, or null when the update ends here (no kind record, no panel,
// or closed).
PluginPanel* beginDecorationUpdate(PanelControl* control, bool hasKindRecord, unsigned flags,
                                   EraseArea erase = eraseControlArea);

// The first lay-out after being hidden marks the record shown and calls its
// on-show callback.
void showOnce(PanelControl* control);

// Close of a decoration without window objects: on-hide if shown, then reset.
void closeDecoration(PanelControl* control);

// The event slot of a decoration that redraws (update 24) on a paint message
// whose update rectangle it meets. Result 0.
int redrawOnPaint(PanelControl* control);

// Whether the message being dispatched is a paint whose update rectangle the
// record meets.
bool paintReaches(const PanelControl* control);
