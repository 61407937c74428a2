/*
 * Wraps the toolkit's typed value records in plain integer, number, callback and data calls. Each
 * call builds a fresh record on the stack, marks its type and hands it to the control's get or set
 * operation. Controls that fail the shared check are skipped, and reads then give zero.
 */
#include "motion/common/panel_values.h"

namespace {

PanelValue integerRecord(int value) {
    PanelValue record{};
    record.integer.type = kPanelValueInteger;
    record.integer.value = value;
    return record;
}

// Both operations must be present even when only one is about to be used, so a control lacking set
// also reads as 0.
bool usable(PanelControl* control) { return control && control->get && control->set; }

}  // namespace

int controlInt(PanelControl* control, int attribute) {
    if (!usable(control)) return 0;
    PanelValue record = integerRecord(0);
    control->get(control, attribute, &record);
    // The type is checked again after the call, because get may have changed it; an answer that is
    // not an integer counts as 0.
    return record.integer.type == kPanelValueInteger ? record.integer.value : 0;
}

int controlValue(PanelControl* control) { return controlInt(control, kControlValue); }

double controlNumber(PanelControl* control) {
    if (!usable(control)) return 0.0;
    PanelValue record{};
    record.number.type = kPanelValueFloat;
    control->get(control, kControlValue, &record);
    // A float is requested, but an answer marked as an integer is accepted and converted, so 25
    // reads as 25.0.
    if (record.integer.type == kPanelValueInteger) return record.integer.value;
    return record.number.value;
}

void setControlInt(PanelControl* control, int attribute, int value) {
    if (!usable(control)) return;
    PanelValue record = integerRecord(value);
    control->set(control, attribute, &record);
}

void setControlValue(PanelControl* control, int value) { setControlInt(control, kControlValue, value); }

void setControlNumber(PanelControl* control, double value) {
    if (!usable(control)) return;
    PanelValue record{};
    record.number.type = kPanelValueFloat;
    record.number.value = value;
    control->set(control, kControlValue, &record);
}

void setControlCallback(PanelControl* control, int attribute, PanelCallback callback) {
    if (!usable(control)) return;
    PanelValue record = integerRecord(0);
    // The callback travels in the pointer part of an integer record, whose value stays 0.
    record.integer.pointer.callback = callback;
    control->set(control, attribute, &record);
}

void setControlData(PanelControl* control, void* data) {
    if (!usable(control)) return;
    PanelValue record = integerRecord(0);
    // The caller's pointer goes into the record as it is, and nothing here takes charge of freeing
    // what it points to.
    record.integer.pointer.data = data;
    control->set(control, kControlUserData, &record);
}

void drawControl(PanelControl* control, int mode) {
    // Drawing needs only the draw operation, so it does not go through usable.
    if (control && control->draw) control->draw(control, mode);
}
