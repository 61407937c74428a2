// The stand-in host's panel toolkit ("LWPanelServices"), headless. Panels and
// controls live in memory; open hands the panel to a script that plays the
// user (sets values, which fires the callbacks, asks canvases to draw, then
// confirms or cancels); every line and text drawn into a panel is recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/panel_services.h"

namespace plughost {

struct DrawnLine {
    int colour;
    int x1, y1, x2, y2;
};

struct DrawnText {
    std::string text;
    int colour;
    int x, y;
};

struct Drawing {
    std::vector<DrawnLine> lines;
    std::vector<DrawnText> texts;
};

enum class ControlKind { Number, Boolean, BooleanButton, Choice, Text, Range, Item, Canvas, Button };

struct Box {
    int x, y, width, height;
};

class ToolkitPanel;

// One control: the record handed to the module and what the toolkit keeps of it.
struct ToolkitControl {
    PanelControl record{};
    ToolkitPanel* panel = nullptr;
    ControlKind kind = ControlKind::Number;
    int typeCode = 0;
    std::string typeName;
    std::string label;

    // Placement and size in panel coordinates; x is the label's left edge,
    // x + labelWidth the field's.
    int x = 0, y = 0, width = 0, height = 0, labelWidth = 0;

    // What the description gave. Texts stay the module's: a popup shows its
    // choices as they read when it is drawn.
    const char* const* texts = nullptr;
    int describedWidth = 0;  // a popup's least width (it is never narrower than its choices) or a mini slider's
    int minimum = 0, maximum = 0;
    int areaWidth = 0, areaHeight = 0;
    GlobalFunc itemLookup = nullptr;
    intptr_t itemKind = 0;

    // State.
    int32_t integer = 0;  // every kind but numbers
    double number = 0.0;  // number fields
    bool ghosted = false;
    int draws = 0;  // draw calls the module made
    PanelCallback drawCallback = nullptr;
    PanelCallback eventCallback = nullptr;
    void* userData = nullptr;

    // The user's actions. Each changes the value as the user would (a mini
    // slider keeps to its range, a popup to its choices) and fires the event
    // callback; false, and nothing happens, when this kind does not take the
    // action or the control is ghosted.
    bool enter(double value);  // number fields and mini sliders
    bool choose(int value);    // popups, check boxes and item lists
    bool press();              // buttons; check boxes toggle

    bool hasValue() const;
    bool takesInput() const;
    Box field() const;  // the drawn box right of the label
    Box area() const;   // the drawable area: a canvas's inside, else the field
    int textCount() const;
    const char* text(int index) const;  // null outside the list
    std::string shownValue() const;     // the value as its field shows it
};

class PanelToolkit;

class ToolkitPanel {
public:
    ToolkitPanel(PanelToolkit& owner, std::string panelTitle) : toolkit(owner), title(std::move(panelTitle)) {}

    PanelToolkit& toolkit;
    std::string title;
    std::vector<std::unique_ptr<ToolkitControl>> controls;
    std::optional<int> heightSet;  // from set panel attribute (never below the controls); else it follows them
    bool isOpen = false;
    int openFlags = 0;
    int result = 0;  // what open returns: set by confirm and cancel
    Drawing drawn;   // every line and text drawn into the panel

    int width() const;
    int height() const;

    // The index-th control whose label, without its surrounding blanks, is `label`.
    ToolkitControl* find(std::string_view label, int index = 0) const;
    ToolkitControl* findType(std::string_view typeName, int index = 0) const;

    // Asks a canvas to draw as the window would: its draw callback runs, and
    // what it drew (also kept in `drawn`) is returned.
    Drawing drawCanvas(ToolkitControl& canvas);

    void confirm() { result = 1; }
    void cancel() { result = 0; }
};

class PanelToolkit {
public:
    using Script = std::function<void(ToolkitPanel&)>;

    PanelToolkit();
    ~PanelToolkit();
    PanelToolkit(const PanelToolkit&) = delete;
    PanelToolkit& operator=(const PanelToolkit&) = delete;

    PanelServices* service() { return &service_; }

    // Runs at every open while the panel is open; without a script the user
    // closes the panel at once without confirming.
    void onOpen(Script script) { script_ = std::move(script); }

    // Faults a test can arrange.
    bool failPanelCreation = false;
    int failControlAt = -1;  // this add control call (counted from 0) returns null
    bool offerDisplayMetrics = true;
    bool ghostedTakeInput = false;  // a host that lets the user change ghosted controls

    PanelDisplayMetrics metrics;

    int livePanels() const { return static_cast<int>(panels_.size()); }
    int opens() const { return opens_; }
    int controlCalls() const { return controlCalls_; }

    // The toolkit's side of the service record.
    ToolkitPanel* createPanel(const char* title);
    void destroyPanel(PanelID panel);
    int openPanel(PanelID panel, int flags);
    PanelControl* addControl(PanelID panel, const char* typeName, const ControlDescription* description,
                             const char* label);
    ToolkitPanel* livePanel(PanelID panel) const;  // null for a handle it never gave or already destroyed

private:
    PanelServices service_;
    Script script_;
    std::vector<std::unique_ptr<ToolkitPanel>> panels_;
    int opens_ = 0;
    int controlCalls_ = 0;
};

// The toolkit the service record's functions act on (the current Host's).
void setCurrentToolkit(PanelToolkit* toolkit);
PanelToolkit* currentToolkit();

// A control of the given type made from its description, placed at (x, y);
// null when the description does not fit the type.
std::unique_ptr<ToolkitControl> makeToolkitControl(ToolkitPanel& panel, const char* typeName,
                                                   const ControlDescription& description, const char* label, int x,
                                                   int y);

}  // namespace plughost
