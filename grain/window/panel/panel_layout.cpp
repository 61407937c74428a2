/*
 * Builds the panel's standard elements on demand, then erases or redraws them as the update flags
 * ask. updatePanel is the way in; its layout flag leads to layOutPanel, which shows the panel and
 * works through the buttons, frame, title and separators, giving up at the first failure. The
 * slots in panel->elements are the shared state: a filled slot means the element exists, so a
 * repeated layout makes nothing twice. New elements pass through adopt before they are laid out.
 */
#include "grain/window/panel/panel_layout.h"

#include <initializer_list>

#include "common/text_field.h"
#include "grain/controls/control_list.h"
#include "grain/images/panel_image.h"
#include "grain/kinds/panel_button.h"
#include "grain/settings/settings_transfer.h"
#include "grain/window/elements/button_window.h"
#include "grain/window/elements/decoration_slots.h"
#include "grain/window/elements/panel_bitmap.h"
#include "grain/window/elements/panel_ending.h"
#include "grain/window/elements/panel_inset.h"
#include "grain/window/elements/panel_separator.h"
#include "grain/window/elements/panel_text.h"

namespace {

// Distances up from the panel's bottom edge: in a panel 275 high the buttons start at row 252 and
// end 5 rows above the bottom, with the separator at 246.
constexpr int16_t kButtonRowAboveBottom = 23;
constexpr int16_t kButtonHeight = 18;
constexpr int16_t kTwoButtonContinueX = 20;
constexpr int16_t kCancelRightMargin = 10;
constexpr uint16_t kFileButtonWidth = 20;
// Both are measured from Cancel's left edge: with Cancel at 230, Save takes 203 to 222 and Load
// 182 to 201.
constexpr int16_t kSaveLeftOfCancel = 27;
constexpr int16_t kLoadLeftOfCancel = 48;
constexpr int16_t kBottomSeparatorAboveBottom = 29;
constexpr int16_t kTopSeparatorRow = 19;
constexpr int16_t kTitleImageGap = 4;

// The callback is handed just the button, so the panel is found through the button's list header.
int continueClicked(ControlCommon* button) { return PressContinue(owningPanel(headerOf(button))); }
int cancelClicked(ControlCommon* button) { return PressCancel(owningPanel(headerOf(button))); }

// An element belongs to the panel's window, not to its parameters: it is
// neither saved nor copied nor closed with the controls, and it is laid out.
template <class Kind>
Kind* adopt(Kind* element) {
    // Callers pass a failed creation straight in and test the result afterwards, so null has to
    // come back as null.
    if (PanelControl* header = headerOf(commonOf(element))) {
        header->saved = 0;
        // closeControls in the modal loop passes over records whose owned is 0.
        header->owned = 0;
        header->laidOut = 1;
    }
    return element;
}

void layOut(ControlCommon* element) { updateControl(element, kUpdateLayOut); }

// The element's button, made at (x, y) when the slot is empty, then set up
// and laid out. False when it cannot be made.
bool layOutElementButton(PluginPanel* panel, ControlCommon*& slot, const char* name, int16_t x, int16_t y,
                         int32_t width, int (*click)(ControlCommon*), const char* caption) {
    if (!slot) {
        PanelButton* made = createWindowButton(name, x, y, panel);
        // The slot stays empty on failure, so a later layout tries again.
        if (!made) return false;
        slot = &made->common;
    }
    // Reached for an existing button too, so a changed width or caption is taken over at the next
    // layout.
    PanelButton* button = adopt(asKind<PanelButton>(headerOf(slot), kKindButton));
    button->width = static_cast<uint16_t>(width);
    button->height = kButtonHeight;
    button->common.onChange = click;
    copyTextField(button->caption, sizeof button->caption, caption);
    layOut(slot);
    return true;
}

// Cancel comes with the backup of the instance as it is now; when no backup
// can be made there is no Cancel.
bool layOutCancel(PluginPanel* panel, int16_t x, int16_t y) {
    // True means the row may go on, with or without Cancel. The test of the filled slot also keeps
    // a repeated layout from replacing the backup with values edited since.
    if (panel->elements.cancelButton || !panel->create) return true;
    const char* error = nullptr;
    panel->backupInstance = panel->create(&error);
    if (error) return true;
    // The source comes first: the instance is copied into the backup here, and restoreBackup
    // copies the other way after Cancel.
    if (panel->copy && panel->backupInstance) panel->copy(panel->instance, panel->backupInstance);
    return layOutElementButton(panel, panel->elements.cancelButton, "P_C", x, y, panel->cancelWidth, cancelClicked,
                               panel->cancelCaption);
}

bool layOutTwoButtonRow(PluginPanel* panel, int16_t y) {
    // A panel 300 wide with a Cancel 60 wide gives 230. Load and Save are placed from this even
    // when there is no Cancel.
    auto cancelX = static_cast<int16_t>(panel->width - panel->cancelWidth - kCancelRightMargin);
    if (!layOutCancel(panel, cancelX, y)) return false;
    if (!panel->showLoadSave) return true;
    return layOutElementButton(panel, panel->elements.saveButton, "P_S",
                               static_cast<int16_t>(cancelX - kSaveLeftOfCancel), y, kFileButtonWidth, saveButtonClick,
                               "S") &&
           layOutElementButton(panel, panel->elements.loadButton, "P_L",
                               static_cast<int16_t>(cancelX - kLoadLeftOfCancel), y, kFileButtonWidth, loadButtonClick,
                               "L");
}

bool layOutFrame(PluginPanel* panel) {
    if (panel->elements.frame) return true;
    PanelInset* frame = adopt(createInset("Panel_inset", 0, 0, panel));
    if (!frame) return false;
    frame->width = panel->width;
    frame->height = panel->height;
    frame->sunken = 0;
    frame->rounded = 0;
    panel->elements.frame = &frame->common;
    layOut(&frame->common);
    return true;
}

// The title image is drawn and asked before every other record.
bool layOutTitleImage(PluginPanel* panel) {
    if (!panel->titleImage || panel->elements.titleImage) return true;
    PanelBitmap* bitmap = createBitmap("bitmap", 2, 2, panel);
    if (!bitmap) return false;
    moveToFront(panel, headerOf(&bitmap->common));
    adopt(bitmap)->image = panel->titleImage;
    panel->elements.titleImage = &bitmap->common;
    layOut(&bitmap->common);
    return true;
}

bool layOutTitleText(PluginPanel* panel) {
    if (!panel->showTitleText || panel->elements.titleText) return true;
    // x is the panel's middle rather than a left edge, and goes with kAlignCentre below: a width
    // of 324 gives 162.
    PanelText* title = adopt(createText("Panel_Title_Text", static_cast<int16_t>(panel->width / 2), 2, panel));
    if (!title) return false;
    title->textColour = PanelColour{214, 214, 214};
    title->shadowColour = PanelColour{0, 0, 0};
    title->horizontal = kAlignCentre;
    title->vertical = kAlignStart;
    title->shadowMode = 1;
    copyTextField(title->text, sizeof title->text, panel->title);
    panel->elements.titleText = &title->common;
    layOut(&title->common);
    return true;
}

// Makes a new separator at every call, so the caller must first check that the slot is empty.
bool layOutSeparator(PluginPanel* panel, ControlCommon*& slot, const char* name, int16_t y) {
    PanelSeparator* separator = adopt(createSeparator(name, 0, y, panel));
    if (!separator) return false;
    separator->length = static_cast<uint16_t>(panel->width - 1);
    slot = &separator->common;
    layOut(slot);
    return true;
}

bool layOutSeparators(PluginPanel* panel) {
    // The helper runs just when the separator is wanted and missing, so false here means it could
    // not be made.
    if (panel->showBottomSeparator && !panel->elements.bottomSeparator &&
        !layOutSeparator(panel, panel->elements.bottomSeparator, "Panel_BOTTOM_Vsep",
                         static_cast<int16_t>(panel->height - kBottomSeparatorAboveBottom)))
        return false;
    if (!panel->showTopSeparator || panel->elements.topSeparator) return true;
    int16_t y = kTopSeparatorRow;
    // The line moves below the title image: an image 40 high puts it at row 44 instead of 19.
    if (panel->titleImage) y = static_cast<int16_t>(panel->titleImage->height + kTitleImageGap);
    return layOutSeparator(panel, panel->elements.topSeparator, "Panel_TOP_Vsep", y);
}

void showPanel(PluginPanel* panel) {
    PanelControl* header = panelHeader(panel);
    header->laidOut = 1;
    if (header->shown) return;
    // Set on the first show alone, so a repeated layout does not restart the numbering.
    panel->nextChildId = 1;
    // Runs before the elements are made, so captions and show flags it changes are used by the
    // layout that follows.
    if (panel->common.onShow) panel->common.onShow(&panel->common);
    header->shown = 1;
}

}  // namespace

void layOutPanel(PluginPanel* panel) {
    showPanel(panel);
    auto y = static_cast<int16_t>(panel->height - kButtonRowAboveBottom);
    bool twoButton = panel->layout == kLayoutTwoButton;
    // A lone Continue is centred: 80 wide in a panel of 324, it starts at 122.
    auto continueX = static_cast<int16_t>(twoButton ? kTwoButtonContinueX : (panel->width - panel->continueWidth) / 2);
    // If this row fails, Continue, the frame and the title are not attempted either.
    if (twoButton && !layOutTwoButtonRow(panel, y)) return;
    if (!layOutElementButton(panel, panel->elements.continueButton, "P_C", continueX, y, panel->continueWidth,
                             continueClicked, panel->continueCaption))
        return;
    if (!layOutFrame(panel) || !layOutTitleImage(panel) || !layOutTitleText(panel)) return;
    layOutSeparators(panel);
}

void updatePanel(PanelControl* header, unsigned flags) {
    PluginPanel* panel = asKind<PluginPanel>(header, kKindPanel);
    if (!panel) return;
    PanelElements& e = panel->elements;
    // Comes before the laid-out check, so a panel about to be closed still has its elements
    // erased. Slots never filled are passed on as null.
    if (flags & kUpdateEraseAuxiliary) {
        for (ControlCommon* element : {e.topSeparator, e.bottomSeparator, e.frame, e.continueButton, e.cancelButton,
                                       e.loadButton, e.saveButton, e.titleText})
            updateControl(element, kUpdateErase | kUpdateEraseAuxiliary);
    }
    if (closedUnlessLaidOut(header)) return;
    // Layout precedes the redraw, so a call with both flags (4 + 16 = 20) also redraws the
    // elements it has just made.
    if (flags & kUpdateLayOut) layOutPanel(panel);
    if (flags & kUpdateDrawAuxiliary) {
        for (ControlCommon* element : {e.titleImage, e.topSeparator, e.bottomSeparator, e.frame, e.continueButton,
                                       e.loadButton, e.saveButton, e.cancelButton, e.titleText})
            updateControl(element, kUpdateRedraw);
    }
}
