/*
 * Creates numbers and supplies the operations that close, copy, reset, save and load them. A
 * record holds two sorts of data: the settings, which setPlainDefaults fills and copyNumber
 * transfers, and the editing state, which resetNumber clears and a copy leaves alone.
 * createPercentNumber starts from a plain number and changes the fields that differ. The
 * operations do nothing for a control of another kind.
 */
#include "grain/kinds/panel_number.h"

#include "common/text_field.h"
#include "grain/controls/control_list.h"
#include "grain/kinds/number_sub_block.h"

namespace {

constexpr const char* kNoReference = "(none)";

PanelNumber* numberOf(PanelControl* control) { return asKind<PanelNumber>(control, kKindNumber); }

// The values a number carries, never its looks, size, label or window state.
void copyNumber(const PanelControl* source, PanelControl* destination) {
    const auto* from = asKind<PanelNumber>(source, kKindNumber);
    PanelNumber* to = numberOf(destination);
    if (!from || !to) return;
    to->value = from->value;
    to->currentValue = from->currentValue;
    to->dragStep = from->dragStep;
    // Bounds are copied along with their clamp switches below, so typing and dragging in the
    // destination are held to the same ranges as in the source. The copied value itself is not
    // clamped.
    to->entryMinimum = from->entryMinimum;
    to->entryMaximum = from->entryMaximum;
    to->dragMinimum = from->dragMinimum;
    to->dragMaximum = from->dragMaximum;
    to->linearRate = from->linearRate;
    to->randomLow = from->randomLow;
    to->randomHigh = from->randomHigh;
    to->randomSeed = from->randomSeed;
    to->decimals = from->decimals;
    to->displayFormat = from->displayFormat;
    to->animationMode = from->animationMode;
    to->clampEntryMinimum = from->clampEntryMinimum;
    to->clampEntryMaximum = from->clampEntryMaximum;
    to->clampDragMinimum = from->clampDragMinimum;
    to->clampDragMaximum = from->clampDragMaximum;
    // The references are character arrays inside the record, so each number keeps its own text.
    copyTextField(to->firstReference, sizeof to->firstReference, from->firstReference);
    copyTextField(to->secondReference, sizeof to->secondReference, from->secondReference);
}

// Drops the window, brush and label handles without releasing them. It serves a new record, which
// has none yet, and closeNumber, which destroys the label beforehand.
void resetNumber(PanelControl* control) {
    PanelNumber* number = numberOf(control);
    if (!number) return;
    resetControlState(control);
    NumberEditing& editing = number->editing;
    editing.dragging = 0;
    editing.label = nullptr;
    editing.fieldWindow = nullptr;
    editing.dragButtonWindow = nullptr;
    editing.fieldBrush = nullptr;
    editing.fieldId = kNumberFieldIdAfterReset;
}

// The number's child windows belong to the window side; what is left here is
// the label, an auxiliary control. The number never calls on-show or on-hide.
void closeNumber(PanelControl* control) {
    PanelNumber* number = numberOf(control);
    if (!number) return;
    // Has to run before resetNumber, which clears the label pointer.
    destroyControl(number->editing.label);
    resetNumber(control);
}

constexpr ControlOperations kNumberOperations = withSubBlock(portableOperations(closeNumber, copyNumber, resetNumber),
                                                             saveNumberBlock, loadNumberBlock);

constexpr int16_t kNumberTabGroup = 1;

void setPlainDefaults(PanelNumber* number, const char* name) {
    number->value = 0.5;
    // Starts equal to the base value, so the two agree before a time is first set.
    number->currentValue = number->value;
    number->dragStep = 0.05;
    number->entryMinimum = 0.0;
    number->entryMaximum = 100.0;
    number->dragMinimum = 0.0;
    number->dragMaximum = 100.0;
    number->linearRate = 0.0;
    number->randomLow = 0.5;
    number->randomHigh = 0.5;
    copyTextField(number->label, sizeof number->label, name);
    copyTextField(number->firstReference, sizeof number->firstReference, kNoReference);
    copyTextField(number->secondReference, sizeof number->secondReference, kNoReference);
    number->fieldWidth = 75;
    number->fieldHeight = 16;
    number->randomSeed = 1234;
    number->decimals = 3;
    number->animationMode = kAnimateFixed;
    number->displayFormat = kFormatFixed;
    number->dragButtonShown = 1;
    // By default typing is not held to the bounds but dragging is: a typed 250 is kept, while
    // dragging one pixel up from 99.98 gives 100.03, which is cut to 100.
    number->clampEntryMinimum = number->clampEntryMaximum = 0;
    number->clampDragMinimum = number->clampDragMaximum = 1;
    number->labelColour = PanelColour{0, 0, 0};
    number->editing = NumberEditing{};
}

}  // namespace

PanelNumber* createNumber(const char* name, int16_t x, int16_t y, PluginPanel* panel) {
    auto* number = createKindRecord<PanelNumber>(panel, name, x, y, kKindNumber, kNumberOperations, true);
    if (!number) return nullptr;
    number->common.tabGroup = kNumberTabGroup;
    setPlainDefaults(number, name);
    // Comes after setPlainDefaults, which overwrites the whole editing struct and would otherwise
    // wipe the field id that the reset assigns.
    resetNumber(headerOf(&number->common));
    return number;
}

// Stores a fraction and shows it times a hundred: 0.5 appears as 50.0%, and typing 25 commits
// 0.25. The current value needs no assignment, since createNumber already set it to the same 0.5.
PanelNumber* createPercentNumber(const char* name, int16_t x, int16_t y, PluginPanel* panel) {
    PanelNumber* number = createNumber(name, x, y, panel);
    if (!number) return nullptr;
    number->value = 0.5;
    // With both switches off, the entry maximum of 100.0 left by createNumber has no effect, and
    // typing 150 commits 1.5. Dragging stops at 1.0, shown as 100.0%.
    number->clampEntryMinimum = number->clampEntryMaximum = 0;
    number->dragMinimum = 0.0;
    number->dragMaximum = 1.0;
    number->displayFormat = kFormatPercent;
    number->fieldWidth = 75;
    // One pixel is half a percentage point, so a drag of 10 pixels moves the value by 0.05, from
    // 50.0% to 55.0%.
    number->dragStep = 0.005;
    return number;
}
