// The stand-in toolkit's controls: kinds, sizes, the module's get, set and
// draw, and the user's actions.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "host/services.h"
#include "plughost/panel_toolkit/bitmap_font.h"
#include "plughost/panel_toolkit/panel_layout.h"
#include "plughost/panel_toolkit/panel_toolkit.h"

namespace plughost {

namespace {

// One accepted pairing of type name and type code. Types with a single code repeat it in
// otherTypeCode, so that findRule() needs no special case.
struct KindRule {
    const char* typeName;
    ControlKind kind;
    int typeCode;
    int otherTypeCode;  // a second code the type accepts
};

// The code alone does not settle the kind: BoolControl and BoolButtonControl share one, as do
// CanvasControl and ButtonControl. The name decides, and the code must then fit it.
constexpr KindRule kKindRules[] = {
    {"FloatControl", ControlKind::Number, kTypeNumber, kTypeDistance},
    {"BoolControl", ControlKind::Boolean, kTypeBoolean, kTypeBoolean},
    {"BoolButtonControl", ControlKind::BooleanButton, kTypeBoolean, kTypeBoolean},
    {"PopupControl", ControlKind::Choice, kTypeChoice, kTypeChoice},
    {"TextControl", ControlKind::Text, kTypeText, kTypeText},
    {"MiniSliderControl", ControlKind::Range, kTypeRange, kTypeRange},
    {"LWListControl", ControlKind::Item, kTypeItem, kTypeItem},
    {"CanvasControl", ControlKind::Canvas, kTypeArea, kTypeArea},
    {"ButtonControl", ControlKind::Button, kTypeArea, kTypeArea},
};

// Field widths of the kinds whose field does not come from the description.
constexpr int kNumberFieldWidth = 64;
constexpr int kCheckBoxWidth = 12;
constexpr int kItemFieldWidth = 120;
// Added to the widest choice, so that the arrow does not cover the text.
constexpr int kPopupArrowWidth = 16;
// Counted on both sides by takeSize() and skipped by area(); the two must agree, or the drawable
// area no longer sits centred in its frame.
constexpr int kCanvasBorder = 2;

const KindRule* findRule(const char* typeName, int typeCode) {
    if (!typeName) return nullptr;
    for (const KindRule& rule : kKindRules) {
        bool codeFits = typeCode == rule.typeCode || typeCode == rule.otherTypeCode;
        if (std::string_view(typeName) == rule.typeName && codeFits) return &rule;
    }
    return nullptr;
}

// Relies on the record having been filled by makeToolkitControl(), which stores the control's own
// address in `toolkit`.
ToolkitControl& controlOf(PanelControl* record) { return *static_cast<ToolkitControl*>(record->toolkit); }

// A description word as a size or bound; false when it is no sensible int.
bool wordAsInt(const PanelDescriptionWord& word, int& out) {
    // About a million either way: enough for any panel, and small enough that adding labels,
    // borders and gaps to a size cannot overflow int.
    constexpr intptr_t kLimit = 1 << 20;
    if (word.number < -kLimit || word.number > kLimit) return false;
    out = static_cast<int>(word.number);
    return true;
}

// Zero when there are no texts.
int widestText(const ToolkitControl& c) {
    int widest = 0;
    for (int i = 0; i < c.textCount(); ++i) widest = std::max(widest, textWidth(c.text(i)));
    return widest;
}

// Reads the further words of the description; false when they do not fit the kind.
bool takeDescription(ToolkitControl& c, const ControlDescription& d) {
    // Word 0 is the type code, already read by makeToolkitControl(). A failed check may leave some
    // fields filled, which does no harm because the caller then discards the control.
    switch (c.kind) {
        case ControlKind::Choice:
            // The array is kept by pointer, not copied, so it must live as long as the control. A
            // choice must have one, while a text control may go without and then shows nothing.
            c.texts = d.words[1].texts;
            return c.texts && wordAsInt(d.words[2], c.describedWidth) && c.describedWidth >= 0;
        case ControlKind::Text: c.texts = d.words[1].texts; return true;
        case ControlKind::Range:
            // minimum <= maximum is a precondition of the std::clamp in enter().
            return wordAsInt(d.words[1], c.describedWidth) && wordAsInt(d.words[2], c.minimum) &&
                   wordAsInt(d.words[3], c.maximum) && c.describedWidth >= 0 && c.minimum <= c.maximum;
        case ControlKind::Item:
            c.itemLookup = d.words[1].global;
            c.itemKind = d.words[2].number;
            return true;
        case ControlKind::Canvas:
            return wordAsInt(d.words[1], c.areaWidth) && wordAsInt(d.words[2], c.areaHeight) && c.areaWidth > 0 &&
                   c.areaHeight > 0;
        case ControlKind::Button:
            // Zero is allowed here, unlike for a canvas: it means the button takes its size from
            // its label or the usual row height.
            return wordAsInt(d.words[1], c.areaWidth) && wordAsInt(d.words[2], c.areaHeight) && c.areaWidth >= 0 &&
                   c.areaHeight >= 0;
        default: return true;
    }
}

// Buttons carry their label inside; every other label stands left of its field.
void takeSize(ToolkitControl& c) {
    // Needs the label and the fields takeDescription() fills. The width is the sum of label, field
    // and gap, which field() later takes apart again, so a change to the sum here must be matched
    // there.
    bool labelInside = c.kind == ControlKind::Button || c.kind == ControlKind::BooleanButton;
    c.labelWidth = labelInside || c.label.empty() ? 0 : textWidth(c.label) + kLabelGap;
    c.height = kRowHeight;
    int field = 0;
    switch (c.kind) {
        case ControlKind::Number: field = kNumberFieldWidth; break;
        case ControlKind::Boolean: field = kCheckBoxWidth; break;
        case ControlKind::BooleanButton: field = textWidth(c.label) + kButtonPadding; break;
        case ControlKind::Choice:
            // A described width narrower than the choices would hide them: it widens to them.
            field = std::max(c.describedWidth, widestText(c) + kPopupArrowWidth);
            break;
        case ControlKind::Text:
            field = widestText(c);
            // A control with no texts still takes up one line.
            c.height = std::max(1, c.textCount()) * kTextLineHeight + 2 * kBoxInset;
            break;
        case ControlKind::Range: field = kRangeNumberWidth + c.describedWidth; break;
        case ControlKind::Item: field = kItemFieldWidth; break;
        case ControlKind::Canvas:
            field = c.areaWidth + 2 * kCanvasBorder;
            c.height = c.areaHeight + 2 * kCanvasBorder + 2 * kBoxInset;
            break;
        case ControlKind::Button:
            // A width given by the description is the whole width, spacing included.
            if (c.areaHeight > 0) c.height = c.areaHeight + 2 * kBoxInset;
            if (c.areaWidth > 0) {
                c.width = c.areaWidth;
                return;
            }
            field = textWidth(c.label) + kButtonPadding;
            break;
    }
    c.width = c.labelWidth + field + kFieldGap;
}

// The record is cleared first, so nothing the caller left in it, pointer part included, is
// mistaken for an answer.
void putInteger(PanelValue* value, int32_t number) {
    value->integer = {};
    value->integer.type = kPanelValueInteger;
    value->integer.value = number;
}

void putFloat(PanelValue* value, double number) {
    value->number = {};
    value->number.type = kPanelValueFloat;
    value->number.value = number;
}

// Casting a double outside int32_t's range, or NaN, is undefined, so both are dealt with first:
// 3e9 becomes 2147483647, NaN becomes 0. Fractions are cut toward zero, so 2.9 gives 2.
int32_t saturatedInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLow = std::numeric_limits<int32_t>::min(), kHigh = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(value, kLow, kHigh));
}

// A value record as an integer or a double; false for a record of no known type.
bool recordAsInt(const PanelValue* value, int32_t& out) {
    if (value->integer.type == kPanelValueInteger) out = value->integer.value;
    else if (value->integer.type == kPanelValueFloat) out = saturatedInt(value->number.value);
    else return false;
    return true;
}

// `out` is left as it was when the type is unknown, so setAttribute() can pass the control's own
// field and ignore the result.
bool recordAsDouble(const PanelValue* value, double& out) {
    if (value->integer.type == kPanelValueInteger) out = value->integer.value;
    else if (value->integer.type == kPanelValueFloat) out = value->number.value;
    else return false;
    return true;
}

// The value of a number control comes back as a float record, that of every other kind as an
// integer. An unknown attribute answers integer 0, so the caller's record is filled whatever was
// asked.
void getAttribute(PanelControl* record, int attribute, PanelValue* value) {
    if (!record || !value) return;
    const ToolkitControl& c = controlOf(record);
    switch (attribute) {
        case kControlX: putInteger(value, c.x); break;
        case kControlY: putInteger(value, c.y); break;
        case kControlWidth: putInteger(value, c.width); break;
        case kControlHeight: putInteger(value, c.height); break;
        case kControlValue:
            if (c.kind == ControlKind::Number) putFloat(value, c.number);
            else putInteger(value, c.integer);
            break;
        case kControlAreaX: putInteger(value, c.area().x); break;
        case kControlAreaY: putInteger(value, c.area().y); break;
        case kControlAreaWidth: putInteger(value, c.area().width); break;
        case kControlAreaHeight: putInteger(value, c.area().height); break;
        case kControlLabelWidth: putInteger(value, c.labelWidth); break;
        case kControlDrawCallback:
            // A pointer travels in an integer record whose value is 0; putInteger() must come
            // first, as it clears the pointer part.
            putInteger(value, 0);
            value->integer.pointer.callback = c.drawCallback;
            break;
        case kControlEventCallback:
            putInteger(value, 0);
            value->integer.pointer.callback = c.eventCallback;
            break;
        case kControlUserData:
            putInteger(value, 0);
            value->integer.pointer.data = c.userData;
            break;
        default: putInteger(value, 0); break;
    }
}

// Sizes and the drawable area follow from the description; they cannot be set.
void setAttribute(PanelControl* record, int attribute, const PanelValue* value) {
    if (!record || !value) return;
    ToolkitControl& c = controlOf(record);
    // Only an integer record has a pointer part; in a float record those bytes would not be a
    // pointer.
    bool callbackRecord = value->integer.type == kPanelValueInteger;
    switch (attribute) {
        case kControlX: recordAsInt(value, c.x); break;
        case kControlY: recordAsInt(value, c.y); break;
        case kControlValue:
            if (c.kind == ControlKind::Number) recordAsDouble(value, c.number);
            else if (c.hasValue()) recordAsInt(value, c.integer);
            break;
        case kControlDrawCallback:
            if (callbackRecord) c.drawCallback = value->integer.pointer.callback;
            break;
        case kControlEventCallback:
            if (callbackRecord) c.eventCallback = value->integer.pointer.callback;
            break;
        case kControlUserData:
            if (callbackRecord) c.userData = value->integer.pointer.data;
            break;
        default: break;
    }
}

// A normal or ghosted draw also sets the state takesInput() looks at, while a redraw keeps it.
// Other modes return before the draw is counted.
void drawControl(PanelControl* record, int mode) {
    if (!record) return;
    ToolkitControl& c = controlOf(record);
    if (mode == kDrawNormal) c.ghosted = false;
    else if (mode == kDrawGhosted) c.ghosted = true;
    else if (mode != kDrawRedraw) return;
    // Counts every accepted request, even while the panel is closed and nothing is drawn.
    ++c.draws;
    // Only a panel on screen has a canvas to draw into.
    if (c.kind == ControlKind::Canvas && c.panel->isOpen) c.panel->drawCanvas(c);
}

std::string formatNumber(double value) {
    char text[64];
    // Infinities, NaN and large magnitudes take the short form: 12345678 shows as 1.23457e+07.
    if (!std::isfinite(value) || std::fabs(value) >= 1e7) {
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string shown = text;
    // The text always has four decimals here, so trimming stops at the point at the latest and
    // zeros before it survive: 2.5000 becomes 2.5, and 100.0000 becomes 100. and then 100.
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.') shown.pop_back();
    // A tiny negative value rounds to -0.0000, which the trimming turns into -0.
    return shown == "-0" ? "0" : shown;
}

// Zero stands for no item. Without a lookup function, an item table or a name, the number itself
// is shown, as unsigned: -1 reads "item 4294967295".
std::string itemName(const ToolkitControl& c) {
    if (c.integer == 0) return "(none)";
    const auto* items = c.itemLookup ? static_cast<const ItemInfo*>(c.itemLookup("LW Item Info", 0)) : nullptr;
    const char* name = items ? items->name(static_cast<ItemID>(c.integer)) : nullptr;
    return name ? name : "item " + std::to_string(static_cast<uint32_t>(c.integer));
}

}  // namespace

// Returns null when the type code, the type name or a further word is not acceptable. The order
// matters: takeDescription() needs the kind, and takeSize() needs the label and the described
// sizes. The panel is kept by pointer and must outlive the control.
std::unique_ptr<ToolkitControl> makeToolkitControl(ToolkitPanel& panel, const char* typeName,
                                                   const ControlDescription& description, const char* label, int x,
                                                   int y) {
    int typeCode = 0;
    if (!wordAsInt(description.words[0], typeCode)) return nullptr;
    const KindRule* rule = findRule(typeName, typeCode);
    if (!rule) return nullptr;
    auto c = std::make_unique<ToolkitControl>();
    c->panel = &panel;
    c->kind = rule->kind;
    c->typeCode = typeCode;
    c->typeName = typeName;
    c->label = label ? label : "";
    if (!takeDescription(*c, description)) return nullptr;
    takeSize(*c);
    c->x = x;
    c->y = y;
    // The module sees only this record, whose last member leads back to the control. The control
    // must therefore stay at this address; moving the unique_ptr is fine, copying the control into
    // another object is not.
    c->record = {drawControl, getAttribute, setAttribute, c.get()};
    return c;
}

// Tells setAttribute() which kinds hold an integer value. Number controls pass as well, but are
// handled before this is asked.
bool ToolkitControl::hasValue() const {
    return kind != ControlKind::Text && kind != ControlKind::Canvas && kind != ControlKind::Button;
}

bool ToolkitControl::takesInput() const { return !ghosted || panel->toolkit.ghostedTakeInput; }

Box ToolkitControl::field() const {
    // A button given its width by the description fills it but for the spacing.
    int gap = kind == ControlKind::Button && areaWidth > 0 ? kBoxInset : kFieldGap;
    // Undoes the sum in takeSize(): an unlabelled number control is 64 plus kFieldGap wide, so its
    // field is 64 again. The max keeps a button described narrower than its gap from getting a
    // negative width.
    return {x + labelWidth, y + kBoxInset, std::max(0, width - labelWidth - gap), height - 2 * kBoxInset};
}

// What the module is told to draw into: for a canvas the described size inside its border, for
// other kinds the whole field.
Box ToolkitControl::area() const {
    if (kind != ControlKind::Canvas) return field();
    return {x + labelWidth + kCanvasBorder, y + kBoxInset + kCanvasBorder, areaWidth, areaHeight};
}

// The list ends with a null pointer and is walked anew on each call, so a module that changes its
// texts is followed; takeSize() ran only once, though, and the width stays.
int ToolkitControl::textCount() const {
    int count = 0;
    if (texts)
        while (texts[count]) ++count;
    return count;
}

const char* ToolkitControl::text(int index) const { return index >= 0 && index < textCount() ? texts[index] : nullptr; }

// The user typing a number or dragging a slider. False means nothing changed and no event was
// sent.
bool ToolkitControl::enter(double value) {
    // NaN is refused because clamp would let it through to the integer cast below.
    if (!takesInput() || std::isnan(value)) return false;
    if (kind == ControlKind::Number) {
        number = value;
    } else if (kind == ControlKind::Range) {
        // A mini slider keeps to its range, which lies within int.
        integer = static_cast<int32_t>(std::round(std::clamp(value, 1.0 * minimum, 1.0 * maximum)));
    } else {
        return false;
    }
    // Called after the value is stored, so that a callback asking for kControlValue gets the new
    // one.
    if (eventCallback) eventCallback(&record, userData);
    return true;
}

// The user picking a state, a choice or an item. Picking the current value again still sends the
// event.
bool ToolkitControl::choose(int value) {
    if (!takesInput()) return false;
    bool allowed = false;
    switch (kind) {
        case ControlKind::Boolean:
        case ControlKind::BooleanButton: allowed = value == 0 || value == 1; break;
        // With three texts, 0 to 2 are accepted; with none, nothing is.
        case ControlKind::Choice: allowed = value >= 0 && value < textCount(); break;
        case ControlKind::Item: allowed = true; break;
        default: break;
    }
    if (!allowed) return false;
    integer = value;
    if (eventCallback) eventCallback(&record, userData);
    return true;
}

bool ToolkitControl::press() {
    if (!takesInput()) return false;
    // Any nonzero value counts as on, so a check box the module set to 5 goes to 0 and then to 1.
    // A plain button has no value and only sends the event.
    if (kind == ControlKind::Boolean || kind == ControlKind::BooleanButton) integer = integer ? 0 : 1;
    else if (kind != ControlKind::Button) return false;
    if (eventCallback) eventCallback(&record, userData);
    return true;
}

std::string ToolkitControl::shownValue() const {
    switch (kind) {
        case ControlKind::Number: return formatNumber(number);
        case ControlKind::Range: return std::to_string(integer);
        case ControlKind::Choice: {
            // Null when the module has set an index outside the list; the control then shows as
            // empty.
            const char* choice = text(integer);
            return choice ? choice : "";
        }
        case ControlKind::Item: return itemName(*this);
        // Check boxes, texts, canvases and buttons have no value text.
        default: return "";
    }
}

}  // namespace plughost
