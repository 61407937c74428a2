// Operations on a panel's list of records. Every traversal starts at the
// panel, whose header is the head of the list, and goes in list order.
#pragma once

#include <cstdint>

#include "grain/controls/plugin_panel.h"

// Links a record at the tail of the panel's list.
void appendControl(PluginPanel* panel, PanelControl* control);

// Calls the record's update slot; nothing for a null handle or slot.
void updateControl(ControlCommon* control, unsigned flags);

// Unlinks the record from its panel's list and calls its destroy slot;
// nothing for a null handle. Controls destroy their auxiliary controls so.
void destroyControl(ControlCommon* control);

// Destroys the panel's owned controls, always the last one remaining first,
// then the panel itself through its own destroy slot. Auxiliary controls are
// left to their creators' close operations. Nothing for a null panel.
void destroyPanel(PluginPanel* panel);

// Copies parameter values pairwise, by position, between the owned records of
// two panels (the panels themselves included). Returns 0 when every pair was
// of one kind and both lists ended together; 1 when a pair's kinds differ
// (that pair is skipped, the others are copied) or one list has more owned
// records (the pairs before that point are copied), or a panel is missing.
int16_t copyPanel(const PluginPanel* source, PluginPanel* destination);

// Moves a record of the panel's list to the front, right behind the panel.
void moveToFront(PluginPanel* panel, PanelControl* control);

// Marks every record of the list that is not laid out as laid out and
// updates it with the lay-out flag, in list order. The next record is taken
// before each call: records put right behind the current one during the pass
// are not visited again.
void layOutRecordsNotLaidOut(PluginPanel* panel);
