// "LWPanelServices": the host's panel toolkit, which the motion modifiers'
// panels are built with. The host plug-in "lwpanels.p" supplies it. Every
// function of the record and of a control is required unless marked; all run
// on the host's thread, and the draw and event callbacks come from inside
// open, on the same thread, one at a time. Panels and controls belong to the
// toolkit: a module frees nothing of them but through destroy.
#pragma once

#include <cstdint>

#include "module_descriptor.h"

extern "C" {

// A panel as the toolkit hands it out; opaque to the modules.
typedef void* PanelID;

struct PanelControl;

// Draw and event callbacks receive the control and its user data (attribute
// 16, null until set); the module's to set with attributes 13 and 14, may be
// left null (no callback).
typedef void (*PanelCallback)(PanelControl* control, void* userData);

// Value records of the control and panel get and set calls. Both kinds begin
// with their type word, so the toolkit may look at `integer.type` first.
enum PanelValueType : int32_t {
    kPanelValueInteger = 2,
    kPanelValueFloat = 3,
};

struct PanelIntegerValue {
    int32_t type;   // kPanelValueInteger
    int32_t value;  // positions, sizes, integer values, item identifiers
    union {
        void* data;              // attribute 16, user data
        PanelCallback callback;  // attributes 13 and 14
    } pointer;
};

struct PanelFloatValue {
    int32_t type;  // kPanelValueFloat
    double value;  // the value of a number field
};

union PanelValue {
    PanelIntegerValue integer;
    PanelFloatValue number;
};

// Attributes of every control's get and set.
enum ControlAttribute : int {
    kControlX = 0,  // the control's left edge, its label included
    kControlY = 1,
    kControlWidth = 2,   // read only: what the control takes up
    kControlHeight = 3,  // read only
    kControlValue = 4,   // integer or float by the control's kind
    kControlAreaX = 5,   // read only: the drawable area of a canvas
    kControlAreaY = 6,
    kControlAreaWidth = 7,
    kControlAreaHeight = 8,
    kControlLabelWidth = 9,  // read only: from x to where the field begins
    kControlDrawCallback = 13,
    kControlEventCallback = 14,
    kControlUserData = 16,
};

// Draw modes of a control's draw.
enum ControlDrawMode : int {
    kDrawNormal = 1,   // drawn normally, taking input
    kDrawGhosted = 2,  // drawn greyed; the user cannot change it
    kDrawRedraw = 3,   // drawn again as it is
};

// What add control returns. The panels call only these three; the toolkit
// keeps its own state behind `toolkit`.
struct PanelControl {
    void (*draw)(PanelControl* control, int mode);
    void (*get)(PanelControl* control, int attribute, PanelValue* value);
    void (*set)(PanelControl* control, int attribute, const PanelValue* value);
    void* toolkit;
};

// One word of a control's description record: a number or a pointer.
union PanelDescriptionWord {
    intptr_t number;
    const void* pointer;
    const char* const* texts;  // a list of texts closed by null
    GlobalFunc global;
};

// The description handed to add control: word 0 is the type code, the further
// words depend on it (below). Add control reads only the words of the type
// code and changes none, so a record reused for the next control keeps every
// word that is not set again.
inline constexpr int kDescriptionWordCount = 8;
struct ControlDescription {
    PanelDescriptionWord words[kDescriptionWordCount];
};

// Type codes and their further words, by the type names of add control.
enum ControlTypeCode : int {
    kTypeNumber = 3,    // "FloatControl": a plain number
    kTypeDistance = 4,  // "FloatControl": a number measured in the channel's unit
    kTypeBoolean = 8,   // "BoolControl", "BoolButtonControl"
    kTypeChoice = 9,    // "PopupControl": choice texts, width (0: from the texts)
    kTypeText = 12,     // "TextControl": text lines
    kTypeRange = 15,    // "MiniSliderControl": slider width, minimum, maximum
    kTypeItem = 16,     // "LWListControl": global lookup, item kind, then zeros; value: item identifier
    kTypeArea = 19,     // "CanvasControl", "ButtonControl": width, height (0: from the label)
};

// Panel attributes of get and set panel attribute.
enum PanelAttribute : int {
    kPanelWidth = 2,  // read only
    kPanelHeight = 3,
};

// Flags of open panel.
enum PanelOpenFlags : int {
    kOpenBlocking = 1,  // runs modally until the user closes the panel
    kOpenFrame = 2,     // drawn in its own window frame
    kOpenCancel = 4,    // offers Cancel beside OK
};

// The only colour the panels draw with.
inline constexpr int kPanelColourDetail = 0x1006;

// What display metrics returns; the panels read only the text height.
struct PanelDisplayMetrics {
    int32_t screenWidth;
    int32_t screenHeight;
    int32_t pixelWidth;  // in the toolkit's units
    int32_t pixelHeight;
    int32_t colourCount;
    int32_t colourDepth;
    int32_t textHeight;  // the seventh integer
    int32_t textAscent;
};

// Drawing into a panel, for canvas draw callbacks. Coordinates are the panel's.
struct PanelDrawFunctions {
    void (*line)(PanelID panel, int colour, int x1, int y1, int x2, int y2);
    void (*text)(PanelID panel, const char* text, int colour, int x, int y);
    const PanelDisplayMetrics* (*displayMetrics)(void);  // may return null; the toolkit's record
};

// The "LWPanelServices" record, in this order.
struct PanelServices {
    // A new empty panel, or null on failure; title is copied.
    PanelID (*create)(const char* title, PanelServices* services);
    // Releases the panel and its controls; none may be used after it.
    void (*destroy)(PanelID panel);
    // Runs the panel (modally with kOpenBlocking, returning when the user
    // closed it); nonzero when the user confirmed, 0 for Cancel or failure.
    int (*open)(PanelID panel, int flags);
    // A PanelAttribute's value; the read-only ones only through get.
    void (*getAttribute)(PanelID panel, int attribute, int* value);
    void (*setAttribute)(PanelID panel, int attribute, const int* value);
    // A new control placed below the previous one, or null. The description
    // and label are read during the call only; texts in the description
    // (choices, text lines) must outlive the panel.
    PanelControl* (*addControl)(PanelID panel, const char* typeName, const ControlDescription* description,
                                const char* label);
    const PanelDrawFunctions* drawFunctions;  // required; valid while the service is
};

}  // extern "C"
