// The panel record: head of its control list, with the fields that say how
// its window is furnished, the window's own state while it is open, and the
// message being dispatched to the controls.
#pragma once

#include <cstdint>

#include "grain/controls/host_link.h"
#include "grain/controls/panel_control.h"

struct PanelImage;
struct PanelColourSet;

// The instance operations the panel keeps, with the image filter's own
// signatures: the backup made while the window is open uses them.
using InstanceCreate = void* (*)(const char** error);
using InstanceDestroy = void (*)(void* instance);
using InstanceCopy = const char* (*)(void* from, void* to);

inline constexpr size_t kPanelTextSize = 128;

enum PanelLayout : int16_t {
    kLayoutOneButton = 0,  // one centred Continue button
    kLayoutTwoButton = 1,  // Continue, Cancel, Load and Save
};

// An area in panel window coordinates, edges inclusive.
struct PanelArea {
    uint16_t left, top, right, bottom;
};

// The standard elements the panel's layout makes while its window is open.
struct PanelElements {
    ControlCommon* continueButton;
    ControlCommon* cancelButton;
    ControlCommon* frame;
    ControlCommon* topSeparator;
    ControlCommon* bottomSeparator;
    ControlCommon* titleText;
    ControlCommon* titleImage;
    ControlCommon* loadButton;
    ControlCommon* saveButton;
};

// The platform's paint record, laid out as the 32-bit platform's: the update
// rectangle is what controls test against while a paint message is dispatched.
struct PanelPaintRecord {
    void* context;
    int32_t erase;
    int32_t left, top, right, bottom;  // the update rectangle
    int32_t restore;
    int32_t incrementalUpdate;
    uint8_t reserved[32];
};

// The message being dispatched; event slots read it here. The parameters are
// the platform's pointer-sized message parameters (32 bits on the product).
struct PanelMessage {
    uint32_t number;
    uintptr_t wParam;
    intptr_t lParam;
};

// Private window messages in the application range.
inline constexpr uint32_t kPanelMsgChanged = 0x8855;   // a value changed (end of a drag)
inline constexpr uint32_t kPanelMsgContinue = 0x8856;  // act as if Continue were pressed
// What the result slot holds until a control answers the message itself.
inline constexpr intptr_t kResultNotHandled = 0x7654;

struct PluginPanel {
    ControlCommon common;

    // Layout fields.
    char title[kPanelTextSize];
    char continueCaption[kPanelTextSize];
    char cancelCaption[kPanelTextSize];
    char pluginName[kPanelTextSize];  // the name the parameter block is saved under
    const char* displayName;
    float dataVersion;
    int32_t continueWidth;
    int32_t cancelWidth;
    void* instance;          // the filter instance this panel edits
    const HostLink* host;    // borrowed from the instance; null: no host services
    PanelImage* titleImage;  // borrowed: the instance decodes and destroys them
    PanelImage* backgroundImage;
    PanelImage* aboutImage;
    InstanceCreate create;
    InstanceDestroy destroy;
    InstanceCopy copy;
    uint16_t width, height;
    int16_t showTitleText;
    int16_t titleBand;  // the top rows are a flat band above the background image
    int16_t showLoadSave;
    int16_t showBottomSeparator;
    int16_t showTopSeparator;
    PanelArea aboutArea;  // a click here opens the about panel
    int16_t aboutClick;
    int16_t layout;        // PanelLayout
    void* backupInstance;  // made at layout for Cancel; none otherwise
    PanelElements elements;

    // Window fields: meaningful only while the window is open.
    int16_t windowX, windowY;
    uint16_t nextChildId;
    int16_t running;
    int16_t firstPaintPending;
    void* window;
    void* previousActiveWindow;
    void* windowContext;
    void* font;
    void* paintContext;
    PanelPaintRecord paint;

    // Dispatch: what the window procedure returns for the message being
    // dispatched (pointer-sized: a control may answer with a brush), and the
    // message itself.
    intptr_t result;
    PanelMessage message;
    PanelColourSet* colours;
    void* palette;
};

inline PanelControl* panelHeader(PluginPanel* panel) { return headerOf(commonOf(panel)); }
inline const PanelControl* panelHeader(const PluginPanel* panel) { return panel ? headerOf(&panel->common) : nullptr; }

// The panel that owns a record, or null for a record of no panel.
PluginPanel* owningPanel(const PanelControl* control);

// The panel of a filter instance, whose first field designates it. Null for
// no instance, or when that field does not designate a panel record.
inline PluginPanel* instancePanel(void* instance) {
    if (!instance) return nullptr;
    PluginPanel* panel = *static_cast<PluginPanel**>(instance);
    return asKind<PluginPanel>(panelHeader(panel), kKindPanel);
}
