// The stand-in toolkit's panels and the "LWPanelServices" record over them.
#include "plughost/panel_toolkit/panel_toolkit.h"

#include <algorithm>

#include "plughost/panel_toolkit/bitmap_font.h"
#include "plughost/panel_toolkit/panel_layout.h"

namespace plughost {

namespace {

// Keeps panels and their controls in memory and lets a module reach them through a record of plain
// functions. Those functions carry no toolkit argument, so they act on the one held in this
// pointer, and return null or zero or do nothing while it is unset. A module creates a panel, adds
// controls, opens it and destroys it; opening draws the canvases, runs the script and returns the
// result the script left. The toolkit owns its panels and each panel owns its controls, so
// destroying a panel ends every pointer into it. The pointer itself owns nothing and must be
// changed before its toolkit goes away.
PanelToolkit* gCurrent = nullptr;

PanelID serviceCreate(const char* title, PanelServices*) { return gCurrent ? gCurrent->createPanel(title) : nullptr; }

void serviceDestroy(PanelID panel) {
    if (gCurrent) gCurrent->destroyPanel(panel);
}

int serviceOpen(PanelID panel, int flags) { return gCurrent ? gCurrent->openPanel(panel, flags) : 0; }

// An unknown handle or attribute leaves the caller's value untouched. Sizes are computed at the
// moment of asking, so they follow the controls added so far.
void getPanelAttribute(PanelID id, int attribute, int* value) {
    ToolkitPanel* panel = gCurrent ? gCurrent->livePanel(id) : nullptr;
    if (!panel || !value) return;
    if (attribute == kPanelWidth) *value = panel->width();
    else if (attribute == kPanelHeight) *value = panel->height();
}

void setPanelAttribute(PanelID id, int attribute, const int* value) {
    ToolkitPanel* panel = gCurrent ? gCurrent->livePanel(id) : nullptr;
    if (!panel || !value) return;
    // Only the wish is stored; height() weighs it against the controls each time. Even 0 counts as
    // set, and so drops the spare row.
    if (attribute == kPanelHeight) panel->heightSet = std::max(0, *value);
}

PanelControl* serviceAddControl(PanelID panel, const char* typeName, const ControlDescription* description,
                                const char* label) {
    return gCurrent ? gCurrent->addControl(panel, typeName, description, label) : nullptr;
}

// Nothing is painted here. The line is kept in the panel's record, from which drawCanvas later
// picks out what one callback added.
void drawLine(PanelID id, int colour, int x1, int y1, int x2, int y2) {
    if (ToolkitPanel* panel = gCurrent ? gCurrent->livePanel(id) : nullptr)
        panel->drawn.lines.push_back({colour, x1, y1, x2, y2});
}

void drawText(PanelID id, const char* text, int colour, int x, int y) {
    if (ToolkitPanel* panel = gCurrent ? gCurrent->livePanel(id) : nullptr)
        panel->drawn.texts.push_back({text ? text : "", colour, x, y});
}

const PanelDisplayMetrics* displayMetrics() {
    return gCurrent && gCurrent->offerDisplayMetrics ? &gCurrent->metrics : nullptr;
}

constexpr PanelDrawFunctions kDrawFunctions{drawLine, drawText, displayMetrics};

std::string_view trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    // A text of blanks only must stop here, since substr would throw on a start of npos. Otherwise
    // "  Size " has its first letter at 2 and its last at 5, giving 4 characters.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void setCurrentToolkit(PanelToolkit* toolkit) { gCurrent = toolkit; }
PanelToolkit* currentToolkit() { return gCurrent; }

PanelToolkit::PanelToolkit()
    : metrics{1280, 1024, 1, 1, 1 << 24, 24, kTextHeight, kTextHeight - 2},
      service_{serviceCreate,     serviceDestroy,    serviceOpen,    getPanelAttribute,
               setPanelAttribute, serviceAddControl, &kDrawFunctions} {}

PanelToolkit::~PanelToolkit() = default;

// Compares addresses and never follows the handle, so one already destroyed can be passed in and
// simply finds no match.
ToolkitPanel* PanelToolkit::livePanel(PanelID id) const {
    for (const auto& panel : panels_)
        if (panel.get() == id) return panel.get();
    return nullptr;
}

ToolkitPanel* PanelToolkit::createPanel(const char* title) {
    if (failPanelCreation) return nullptr;
    // Each panel has its own allocation, so its address can serve as the handle while the list
    // grows.
    panels_.push_back(std::make_unique<ToolkitPanel>(*this, title ? title : ""));
    return panels_.back().get();
}

void PanelToolkit::destroyPanel(PanelID id) {
    std::erase_if(panels_, [id](const auto& panel) { return panel.get() == id; });
}

int PanelToolkit::openPanel(PanelID id, int flags) {
    ToolkitPanel* panel = livePanel(id);
    if (!panel) return 0;
    ++opens_;
    panel->isOpen = true;
    panel->openFlags = flags;
    // Cleared on each open, so a confirmation from an earlier one does not carry over and a script
    // that does nothing counts as cancelling.
    panel->result = 0;
    // The window appears: every canvas draws once.
    for (const auto& control : panel->controls)
        if (control->kind == ControlKind::Canvas) panel->drawCanvas(*control);
    // The panel is used again after this, so the script must not destroy it.
    if (script_) script_(*panel);
    panel->isOpen = false;
    return panel->result;
}

PanelControl* PanelToolkit::addControl(PanelID id, const char* typeName, const ControlDescription* description,
                                       const char* label) {
    // Counted before any check, across all panels, so refused calls use up a number too. With
    // failControlAt at 2, the third call fails.
    int call = controlCalls_++;
    ToolkitPanel* panel = livePanel(id);
    if (!panel || !description || call == failControlAt) return nullptr;
    // Below the control added last, at the left margin.
    int y = kPanelMargin;
    // A last control at y 8 with height 18 puts the next one at 26.
    if (!panel->controls.empty()) y = panel->controls.back()->y + panel->controls.back()->height;
    auto control = makeToolkitControl(*panel, typeName, *description, label, kPanelMargin, y);
    if (!control) return nullptr;
    panel->controls.push_back(std::move(control));
    // The record lives inside the control's own allocation, so the pointer stays valid when the
    // list grows.
    return &panel->controls.back()->record;
}

int ToolkitPanel::width() const {
    int right = textWidth(title) + kPanelMargin;
    for (const auto& control : controls) right = std::max(right, control->x + control->width);
    return right + kPanelMargin;
}

// Room is kept below the controls for one more row, as for a control yet to
// come. A height set shorter than the controls still shows them all, as a
// window grows to what it holds.
int ToolkitPanel::height() const {
    int bottom = kPanelMargin;
    for (const auto& control : controls) bottom = std::max(bottom, control->y + control->height);
    // With the lowest control ending at 80, a set height of 50 gives 88 and one of 200 gives 200;
    // with none set the result is 80 + 18 + 8 = 106.
    if (heightSet) return std::max(*heightSet, bottom + kPanelMargin);
    return bottom + kRowHeight + kPanelMargin;
}

ToolkitControl* ToolkitPanel::find(std::string_view label, int index) const {
    for (const auto& control : controls)
        if (trimmed(control->label) == trimmed(label) && index-- == 0) return control.get();
    return nullptr;
}

ToolkitControl* ToolkitPanel::findType(std::string_view typeName, int index) const {
    for (const auto& control : controls)
        if (control->typeName == typeName && index-- == 0) return control.get();
    return nullptr;
}

Drawing ToolkitPanel::drawCanvas(ToolkitControl& canvas) {
    // Sizes are remembered instead of iterators, because the callback's additions may reallocate
    // the lists. With 5 lines before and 8 after, the last 3 are returned. The callback may only
    // append.
    size_t lines = drawn.lines.size(), texts = drawn.texts.size();
    if (canvas.drawCallback) canvas.drawCallback(&canvas.record, canvas.userData);
    Drawing fresh;
    fresh.lines.assign(drawn.lines.begin() + lines, drawn.lines.end());
    fresh.texts.assign(drawn.texts.begin() + texts, drawn.texts.end());
    return fresh;
}

}  // namespace plughost
