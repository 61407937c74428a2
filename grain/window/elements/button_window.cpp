#include "grain/window/elements/button_window.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "common/text_field.h"
#include "grain/controls/control_list.h"
#include "grain/controls/update_rectangle.h"
#include "grain/kinds/button_click.h"
#include "grain/window/drawing/background_paint.h"
#include "grain/window/elements/decoration_slots.h"
#include "grain/window/drawing/panel_drawing.h"
#include "grain/window/elements/panel_text.h"

namespace {

PanelButton* buttonOf(PanelControl* control) { return asKind<PanelButton>(control, kKindButton); }

void drawFace(PanelButton* button, PanelControl* control) {
    PluginPanel* panel = owningPanel(control);
    if (!panel || !control->laidOut) return;
    uint8_t state = button->state;
    // The ghosted bit goes into a local copy, so the stored state keeps just the button's own bits
    // and is unchanged when ghosting ends.
    if (button->common.ghosted) state = static_cast<uint8_t>(state | kFaceGhosted);
    drawButtonFace(panelDrawing(*panel), static_cast<uint16_t>(button->common.x),
                   static_cast<uint16_t>(button->common.y), button->width, button->height, button->caption, state);
}

PanelText* sideLabelOf(PanelButton* button) { return asKind<PanelText>(headerOf(button->sideLabel), kKindText); }

// The label sits left of the face, its right edge 5 pixels off, centred on
// the face's middle row. False when it cannot be made.
bool layOutSideLabel(PanelButton* button, PluginPanel* panel) {
    PanelControl* control = headerOf(&button->common);
    PanelText* label = sideLabelOf(button);
    if (!label) {
        char name[kControlNameSize];
        std::snprintf(name, sizeof name, "%s_label", control->name);
        label = createText(name, 3, 2, panel);
        if (!label) return false;
        button->sideLabel = &label->common;
    }
    PanelControl* labelHeader = headerOf(&label->common);
    labelHeader->saved = 0;
    labelHeader->owned = 0;
    labelHeader->laidOut = 1;
    copyTextField(label->text, sizeof label->text, button->sideLabelText);
    label->horizontal = kAlignEnd;
    label->vertical = kAlignCentre;
    label->common.x = button->clickArea.left - 5;
    label->common.y = button->clickArea.top + button->height / 2;
    label->textColour = button->sideLabelColour;
    label->common.ghosted = button->common.ghosted;
    updateControl(&label->common, kUpdateLayOut);

    if (button->labelClickable) {
        int32_t left = std::min(control->left, labelHeader->left);
        int32_t top = std::min(control->top, labelHeader->top);
        int32_t right = std::max(control->right, labelHeader->right);
        int32_t bottom = std::max(control->bottom, labelHeader->bottom);
        button->clickArea = ClickArea{left, top, right - left, bottom - top};
    }
    return true;
}

void layOutButton(PanelButton* button, PanelControl* control, PluginPanel* panel) {
    const ControlCommon& body = button->common;
    control->left = body.x;
    control->top = body.y;
    control->right = body.x + button->width;
    control->bottom = body.y + button->height;
    button->clickArea = ClickArea{body.x, body.y, button->width, button->height};
    if (button->sideLabelShown && button->sideLabelText[0] != '\0') {
        if (!layOutSideLabel(button, panel)) {
            control->operations.close(control);
            return;
        }
    } else if (button->sideLabel) {
        destroyControl(button->sideLabel);
        button->sideLabel = nullptr;
    }
    showOnce(control);
}

void updateButton(PanelControl* control, unsigned flags) {
    PanelButton* button = buttonOf(control);
    PluginPanel* panel = owningPanel(control);
    if (!button || !panel) return;
    // Erasing comes before lay-out because it needs the rectangle of the previous one; after a
    // move, the old face would otherwise stay on the screen.
    if (flags & kUpdateErase) eraseControlArea(panel, control);
    if (flags & kUpdateEraseAuxiliary) updateControl(button->sideLabel, kUpdateErase | kUpdateEraseAuxiliary);
    if (closedUnlessLaidOut(control)) return;
    if (flags & kUpdateLayOut) layOutButton(button, control, panel);
    if (flags & kUpdateDrawAuxiliary) updateControl(button->sideLabel, kUpdateRedraw);
    if (flags & kUpdateDraw) drawFace(button, control);
}

int clickButton(PanelButton* button, PanelControl* control) {
    int result = 0;
    if (button->toggles) {
        // The state changes and the face is redrawn before the callback runs, so the callback
        // already sees the new state.
        toggleButtonState(*button);
        drawFace(button, control);
        result = kEventChanged;
    }
    // The callback's result replaces kEventChanged, so a toggle whose callback returns 0 reports 0
    // even though its state changed.
    if (button->common.onChange) result = static_cast<int16_t>(button->common.onChange(&button->common));
    return result;
}

int buttonEvent(PanelControl* control) {
    PanelButton* button = buttonOf(control);
    PluginPanel* panel = owningPanel(control);
    if (!button || !panel) return 0;
    switch (panel->message.number) {
        case WM_PAINT:
            if (meetsUpdateRectangle(*panel, *control)) drawFace(button, control);
            return 0;
        case WM_LBUTTONDOWN:
            if (button->common.ghosted) return 0;
            if (!clickAreaHolds(button->clickArea, mousePoint(panel->message.lParam))) return 0;
            return clickButton(button, control);
        default: return 0;
    }
}

}  // namespace

const WindowSlots kButtonWindowSlots{buttonEvent, updateButton, nullptr, nullptr};

PanelButton* createWindowButton(const char* name, int16_t x, int16_t y, PluginPanel* panel) {
    PanelButton* button = createPushButton(name, x, y, panel);
    fillWindowSlots(headerOf(commonOf(button)), kButtonWindowSlots);
    return button;
}
