/*
 * Holds the filter's parameters as one constant table and builds the panel's controls from it.
 * createParameterControls walks the rows in order and lets the row's kind choose a maker, which
 * creates the control, fills it from the row and stores its pointer in the filter. APPLY and CLIP
 * also get change callbacks that lead back through the owning panel to the enabling rules, which
 * read the same rows. A new parameter therefore needs a row and a matching field in GrainFilter.
 */
#include "grain/instance/parameter_set.h"

#include <array>

#include "common/text_field.h"
#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_number.h"
#include "grain/kinds/panel_radio.h"
#include "grain/instance/enabling_rules.h"
#include "grain/instance/grain_filter.h"

namespace {

constexpr uint16_t kFieldWidth = 75;

constexpr ParameterRange kConstantRange{0.0, 255.0, true, true};
constexpr ParameterRange kFractionRange{0.0, 1.0, true, true};
// The last two values say which ends are clamped: here the lower end, 1, holds, while 100 is not
// enforced as an upper limit.
constexpr ParameterRange kScaleRange{1.0, 100.0, true, false};

constexpr ApplyModeSet kGhostedWhenOff = applyModeBit(kApplyDisabled);
// The sets are bit masks over the apply modes, so a further mode is added by or-ing in its bit.
constexpr ApplyModeSet kGhostedWhenOffOrDegrain = kGhostedWhenOff | applyModeBit(kApplyDegrain);

using NumberField = PanelNumber* GrainFilter::*;

// The button pointer is null in number rows: applyRow looks at the number pointer first and turns
// to the button only when that is null.
constexpr ParameterRow number(const char* name, const char* label, int16_t x, int16_t y, double value,
                              ParameterRange entry, ParameterRange drag, double step, uint8_t format, uint8_t decimals,
                              NumberField field, ApplyModeSet ghostedIn, bool needsClip = false) {
    return {ParameterKind::Number,
            name,
            label,
            x,
            y,
            value,
            entry,
            drag,
            step,
            format,
            decimals,
            field,
            nullptr,
            ghostedIn,
            needsClip};
}
// The plus sign is the label because the field continues the line of its constant: R_CONST stands
// at x 125 and R_PROP at x 243, both at y 218.
constexpr ParameterRow fraction(const char* name, int16_t x, int16_t y, double value, NumberField field,
                                ApplyModeSet ghostedIn) {
    return {ParameterKind::Percent, name, "+",   x,       y,         value, kFractionRange, kFractionRange, 0.005,
            kFormatPercent,         0,    field, nullptr, ghostedIn, false};
}
// The switch travels in the row's double as 1.0 or 0.0. needsClip stays false, which matters for
// CLIP: if it depended on itself, switching it off would ghost the very box that switches it on.
constexpr ParameterRow checkBox(const char* name, const char* label, int16_t x, int16_t y, bool on,
                                PanelButton* GrainFilter::*field, ApplyModeSet ghostedIn) {
    return {ParameterKind::CheckBox,
            name,
            label,
            x,
            y,
            on ? 1.0 : 0.0,
            {},
            {},
            0.0,
            0,
            0,
            nullptr,
            field,
            ghostedIn,
            false};
}
// Fixes the column, range and step that the colour and white constants share, so their rows differ
// only in name, label, height, start value, field and ghosting.
constexpr ParameterRow variation(const char* name, const char* label, int16_t y, double value, NumberField field,
                                 ApplyModeSet ghostedIn) {
    return number(name, label, 125, y, value, kConstantRange, kConstantRange, 0.0125, kFormatFixed, 2, field,
                  ghostedIn);
}
// The saturation levels matter only while the clipping switch is on.
constexpr ParameterRow clipLevel(const char* name, const char* label, int16_t y, double value, NumberField field) {
    // Entry goes one step further than dragging: 256, just above the largest byte value, can be
    // entered, while a drag stops at 255.
    return number(name, label, 228, y, value, {0.0, 256.0, true, true}, {0.0, 255.0, true, true}, 0.025, kFormatWhole,
                  0, field, kGhostedWhenOff, true);
}

// The degrain pass reads only the scale and the colour variations: the
// animation switch and the white grain have nothing to do there.
constexpr std::array<ParameterRow, 14> kParameterSet{{
    {ParameterKind::Choice, "APPLY", "", 284, 50, 1.0, {}, {}, 0.0, 0, 0, nullptr, nullptr, 0, false},
    number("SCALE", "Grain scale (in pixels)", 204, 158, 2.0, kScaleRange, kScaleRange, 0.0075, kFormatFixed, 2,
           &GrainFilter::scale, kGhostedWhenOff),
    checkBox("ANIMATE", "Change Grain Every Frame", 284, 181, true, &GrainFilter::animate, kGhostedWhenOffOrDegrain),
    variation("R_CONST", "Red Variation", 218, 4.0, &GrainFilter::redConst, kGhostedWhenOff),
    fraction("R_PROP", 243, 218, 0.02, &GrainFilter::redProp, kGhostedWhenOff),
    variation("G_CONST", "Green Variation", 243, 4.0, &GrainFilter::greenConst, kGhostedWhenOff),
    fraction("G_PROP", 243, 243, 0.02, &GrainFilter::greenProp, kGhostedWhenOff),
    variation("B_CONST", "Blue Variation", 268, 4.0, &GrainFilter::blueConst, kGhostedWhenOff),
    fraction("B_PROP", 243, 268, 0.02, &GrainFilter::blueProp, kGhostedWhenOff),
    variation("W_CONST", "White Variation", 293, 0.0, &GrainFilter::whiteConst, kGhostedWhenOffOrDegrain),
    fraction("W_PROP", 243, 293, 0.0, &GrainFilter::whiteProp, kGhostedWhenOffOrDegrain),
    checkBox("CLIP", "Include saturated grain effect", 228, 322, false, &GrainFilter::clip, kGhostedWhenOff),
    clipLevel("CLIP_SOFT", "Start reduction at intensity", 353, 200.0, &GrainFilter::clipSoft),
    clipLevel("CLIP_LEVEL", "Full reduction at intensity", 378, 250.0, &GrainFilter::clipLevel),
}};

// Indexed by ApplyMode, so the order must match the enum. The last row, at kApplyDegrain = 5, has
// a null label because the panel does not offer that mode as a choice.
constexpr std::array<ApplyModeRow, kChoiceLines + 1> kApplyModes{{
    {"Apply to all surfaces (but not BG)", "grain where"},
    {"Apply to full image", "grain where"},
    {"Apply only to flagged surfaces", "grain where"},
    {"Apply only to unflagged surfaces", "grain where"},
    {"Do not apply (disable for now)", "off"},
    {nullptr, "degrain"},
}};

// Takes just the first kChoiceLines rows, so the null label of the degrain row never reaches the
// text copy in createChoice.
constexpr std::array<const char*, kChoiceLines> kChoiceLabels = [] {
    std::array<const char*, kChoiceLines> labels{};
    for (int i = 0; i < kChoiceLines; ++i) labels[i] = kApplyModes[i].choiceLabel;
    return labels;
}();

// The mode can change the ghosting of any row, so the whole table is applied again. A control
// without a panel, or a panel without an instance, changes nothing.
int onApplyChange(ControlCommon* body) {
    PluginPanel* panel = owningPanel(headerOf(body));
    if (panel && panel->instance) applyEnablingRules(*static_cast<GrainFilter*>(panel->instance));
    return 0;
}

// The switch affects only rows with needsClip, so the shorter walk is enough.
int onClipChange(ControlCommon* body) {
    PluginPanel* panel = owningPanel(headerOf(body));
    if (panel && panel->instance) applyClippingRule(*static_cast<GrainFilter*>(panel->instance));
    return 0;
}

bool createChoice(GrainFilter& filter, const ParameterRow& row) {
    PanelRadio* radio = createRadio(row.name, row.x, row.y, filter.panel);
    if (!radio) return false;
    radio->choiceCount = kChoiceLines;
    for (int i = 0; i < kChoiceLines; ++i) copyTextField(radio->choiceLabels[i], kChoiceLabelSize, kChoiceLabels[i]);
    // The row's double becomes an index into the choices: 1.0 selects kApplyFullImage, the
    // starting mode.
    radio->selection = static_cast<uint16_t>(row.value);
    radio->common.onChange = onApplyChange;
    // Stored directly, as the APPLY row carries no member pointer.
    filter.apply = radio;
    return true;
}

bool createNumberControl(GrainFilter& filter, const ParameterRow& row) {
    // Both makers return a PanelNumber, so percent and plain numbers share all the setup below;
    // their different format and decimals come from the row.
    PanelNumber* n = row.kind == ParameterKind::Percent ? createPercentNumber(row.name, row.x, row.y, filter.panel)
                                                        : createNumber(row.name, row.x, row.y, filter.panel);
    if (!n) return false;
    copyTextField(n->label, kNumberLabelSize, row.label);
    // Both values start at the row's default, so code that reads currentValue before the panel is
    // given a time finds, for SCALE, 2.0 and not an unset number.
    n->value = n->currentValue = row.value;
    n->entryMinimum = row.entry.minimum, n->entryMaximum = row.entry.maximum;
    n->clampEntryMinimum = row.entry.clampMinimum, n->clampEntryMaximum = row.entry.clampMaximum;
    n->dragMinimum = row.drag.minimum, n->dragMaximum = row.drag.maximum;
    n->clampDragMinimum = row.drag.clampMinimum, n->clampDragMaximum = row.drag.clampMaximum;
    n->dragStep = row.dragStep;
    n->displayFormat = row.format;
    n->decimals = row.decimals;
    n->fieldWidth = kFieldWidth;
    n->animationMode = kAnimateFixed;
    // The row names its own field through a member pointer, which must not be null here: a number
    // row without a field would break at this line.
    filter.*row.number = n;
    return true;
}

bool createCheckBoxControl(GrainFilter& filter, const ParameterRow& row) {
    PanelButton* box = createCheckBox(row.name, row.x, row.y, filter.panel);
    if (!box) return false;
    copyTextField(box->sideLabelText, kButtonTextSize, row.label);
    box->state = row.value != 0.0 ? kButtonOn : 0;
    // Compares member pointers to find the one box whose change affects other controls; ANIMATE
    // gets no callback.
    if (row.button == &GrainFilter::clip) box->common.onChange = onClipChange;
    filter.*row.button = box;
    return true;
}

}  // namespace

// The views returned here and below refer to constants with static storage, so they stay valid for
// the whole run.
std::span<const ParameterRow> parameterTable() { return kParameterSet; }

std::span<const ApplyModeRow> applyModeTable() { return kApplyModes; }

std::span<const char* const> applyChoiceLabels() { return kChoiceLabels; }

bool createParameterControls(GrainFilter& filter) {
    for (const ParameterRow& row : kParameterSet) {
        // Number and Percent both fall to the last branch, so a new kind would end up there too
        // unless it gets a test of its own.
        bool made = row.kind == ParameterKind::Choice     ? createChoice(filter, row)
                    : row.kind == ParameterKind::CheckBox ? createCheckBoxControl(filter, row)
                                                          : createNumberControl(filter, row);
        // Stops at the first failure and removes nothing: the controls made so far belong to the
        // panel, and createGrainFilter destroys that when this returns false.
        if (!made) return false;
    }
    return true;
}
