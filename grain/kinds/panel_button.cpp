/*
 * Creates push buttons and check boxes and supplies the operations that close, copy, reset, save
 * and load them. Both kinds share one record and one operation table; a check box is a push button
 * with some fields changed afterwards. Every operation first checks the control's kind and does
 * nothing when it does not match.
 */
#include "grain/kinds/panel_button.h"

#include "common/text_field.h"
#include "grain/kinds/button_sub_block.h"
#include "grain/controls/control_list.h"

namespace {

PanelButton* buttonOf(PanelControl* control) { return asKind<PanelButton>(control, kKindButton); }

// Only the state bits travel; caption, size and label stay those of the destination.
void copyButton(const PanelControl* source, PanelControl* destination) {
    const auto* from = asKind<PanelButton>(source, kKindButton);
    PanelButton* to = buttonOf(destination);
    if (from && to) to->state = from->state;
}

// Forgets the side label without destroying it, so a label still laid out has to be destroyed
// first, as closeButton does.
void resetButton(PanelControl* control) {
    PanelButton* button = buttonOf(control);
    if (!button) return;
    resetControlState(control);
    button->clickArea = ClickArea{};
    button->sideLabel = nullptr;
}

void closeButton(PanelControl* control) {
    PanelButton* button = buttonOf(control);
    if (!button) return;
    hideControl(control);
    // Must come before resetButton, which nulls this pointer and would leave the label with no
    // owner.
    destroyControl(button->sideLabel);
    resetButton(control);
}

constexpr ControlOperations kButtonOperations = withSubBlock(portableOperations(closeButton, copyButton, resetButton),
                                                             saveButtonBlock, loadButtonBlock);

}  // namespace

PanelButton* createPushButton(const char* name, int16_t x, int16_t y, PluginPanel* panel) {
    auto* button = createKindRecord<PanelButton>(panel, name, x, y, kKindButton, kButtonOperations, false);
    if (!button) return nullptr;
    button->width = 80;
    button->height = 18;
    copyTextField(button->caption, sizeof button->caption, name);
    copyTextField(button->sideLabelText, sizeof button->sideLabelText, name);
    button->state = 0;
    button->sideLabelShown = 0;
    button->labelClickable = 0;
    button->toggles = 0;
    button->sideLabelColour = PanelColour{0, 0, 0};
    resetButton(headerOf(&button->common));
    return button;
}

PanelButton* createCheckBox(const char* name, int16_t x, int16_t y, PluginPanel* panel) {
    PanelButton* button = createPushButton(name, x, y, panel);
    if (!button) return nullptr;
    button->width = 22;
    button->state = 0;
    button->sideLabelShown = 1;
    button->labelClickable = 1;
    button->toggles = 1;
    // The empty caption makes toggleButtonState flip both bits together, so clicks take the state
    // from 0 to 3 and back to 0.
    button->caption[0] = '\0';
    copyTextField(button->sideLabelText, sizeof button->sideLabelText, name);
    headerOf(commonOf(button))->saved = 1;
    return button;
}
