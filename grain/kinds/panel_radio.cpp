/*
 * Builds the radio kind's record and supplies its close, copy, reset, save and load operations.
 * The choice buttons in the record's slots belong to the radio: closing destroys them, while
 * resetting just forgets the pointers, so a close has to destroy before it resets.
 */
#include "grain/kinds/panel_radio.h"

#include "grain/controls/control_list.h"
#include "grain/kinds/panel_button.h"
#include "grain/kinds/radio_sub_block.h"

namespace {

PanelRadio* radioOf(PanelControl* control) { return asKind<PanelRadio>(control, kKindRadio); }

// Takes over the selection alone; the destination keeps its own labels, count, colours and
// buttons. If either control is of another kind, nothing changes.
void copyRadio(const PanelControl* source, PanelControl* destination) {
    const auto* from = asKind<PanelRadio>(source, kKindRadio);
    PanelRadio* to = radioOf(destination);
    if (from && to) to->selection = from->selection;
}

void resetRadio(PanelControl* control) {
    PanelRadio* radio = radioOf(control);
    if (!radio) return;
    resetControlState(control);
    for (PanelButton*& button : radio->choiceButtons) button = nullptr;
}

void closeRadio(PanelControl* control) {
    PanelRadio* radio = radioOf(control);
    if (!radio) return;
    hideControl(control);
    for (PanelButton*& button : radio->choiceButtons) {
        destroyControl(commonOf(button));
        button = nullptr;
    }
    resetRadio(control);
}

// A radio has no event slot: its choice buttons receive the clicks.
constexpr ControlOperations kRadioOperations = withSubBlock(portableOperations(closeRadio, copyRadio, resetRadio),
                                                            saveRadioBlock, loadRadioBlock);

}  // namespace

PanelRadio* createRadio(const char* name, int16_t x, int16_t y, PluginPanel* panel) {
    auto* radio = createKindRecord<PanelRadio>(panel, name, x, y, kKindRadio, kRadioOperations, true);
    if (!radio) return nullptr;
    radio->choiceCount = 0;
    radio->selection = 0;
    radio->unselectedColour = PanelColour{0, 0, 0};
    radio->selectedColour = WideColour{198, 178, 115};
    radio->rowSpacing = 18;
    for (auto& label : radio->choiceLabels) label[0] = '\0';
    for (uint8_t& ghosted : radio->choiceGhosted) ghosted = 0;
    // Nulls the 24 button slots, so that a close before the first lay-out finds no buttons to
    // destroy.
    resetRadio(headerOf(&radio->common));
    return radio;
}
