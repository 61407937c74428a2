// The trailmate panel's controls in creation order, and where each goes.
#include "motion/common/panel_builder.h"
#include "motion/common/panel_placement.h"
#include "motion/common/panel_values.h"
#include "motion/trailmate/trailmate_panel.h"
#include "motion/trailmate/trailmate_settings.h"

namespace {

constexpr const char* kHeaderLines[] = {
    "           Source                       Multiply by                   Add         ", nullptr};

constexpr const char* kRowLabels[kChannelCount][2] = {
    {"X Position        ", nullptr},
    {"Y Position", nullptr},
    {"Z Position", nullptr},
    {"Heading Angle", nullptr},
    {"Pitch Angle", nullptr},
    {"Bank Angle", nullptr},
    {"X Scale", nullptr},
    {"Y Scale", nullptr},
    {"Z Scale", nullptr},
};

// Choice k > 0 is source channel k - 1.
constexpr const char* kSourceChoices[] = {"none", "X", "Y", "Z", "H", "P", "B", "XSc", "YSc", "ZSc", nullptr};

// The item list's further words: the item kind, then three zeros.
constexpr int kItemListZeros = 3;

// One row: its label where the toolkit puts it, the popup right of it (under
// the first row's popup, when there is one above), the multiplier and the
// addend each right of the last.
void createRow(PanelBuilder& build, TrailmateRow& row, int channel, PanelControl* firstPopup) {
    row.label = build.addText(" ", kRowLabels[channel]);
    // The popup sets its choices alone: the width word stays what the item
    // list left there, as every caller of the toolkit's shared record sees it.
    row.source = build.addChoice("from (", kSourceChoices);
    placeRightOf(row.source, row.label);
    if (firstPopup) setControlInt(row.source, kControlX, controlInt(firstPopup, kControlX));
    row.multiplier = build.addNumber(kChannelSettings[kMultiplierRow].label);
    placeRightOf(row.multiplier, row.source);
    row.addend = build.addNumber(kChannelSettings[kAddendRow].label);
    placeRightOf(row.addend, row.multiplier);
}

}  // namespace

bool createTrailmateControls(PanelServices* services, GlobalFunc global, TrailmatePanel& p) {
    PanelBuilder build{services, p.panel};
    p.leader = build.addItemList("Item To Follow  ", global, kItemListZeros);
    p.world = build.addBoolean("BoolControl", "World Coordinates");
    placeRightOf(p.world, p.leader);
    // The delay fields line up under the leader list's field.
    int edge = fieldEdge(p.leader);
    p.timeDelay = build.addNumber(kDelaySettings[kTimeDelayRow].label);
    alignFieldAt(p.timeDelay, edge);
    p.randomize = build.addNumber(kDelaySettings[kRandomizeRow].label);
    placeRightOf(p.randomize, p.timeDelay);
    p.pathDelay = build.addNumber(kDelaySettings[kPathDelayRow].label);
    alignFieldAt(p.pathDelay, edge);
    p.align = build.addBoolean("BoolControl", "Align to Path");
    placeRightOf(p.align, p.pathDelay);

    p.header = build.addText("   Channel: ", kHeaderLines);
    for (int channel = 0; channel < kChannelCount; ++channel)
        createRow(build, p.rows[channel], channel, channel > 0 ? p.rows[0].source : nullptr);
    return !build.failed;
}
