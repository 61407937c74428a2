// The trailmate panel's values: shown from the instance when it opens, the
// rows ghosted while they have no source, written back in a fixed order when
// the user confirms.
#include "motion/common/panel_values.h"
#include "motion/trailmate/trailmate_panel.h"

namespace {

// The most characters of a chosen leader's name the description keeps.
constexpr int kChosenNameLimit = 246;
constexpr int kNoSource = 0;

double rowMultiplier(const TrailmateRow& row) {
    return row.ghosted ? row.keptMultiplier : controlNumber(row.multiplier);
}

double rowAddend(const TrailmateRow& row) { return row.ghosted ? row.keptAddend : controlNumber(row.addend); }

// The popup's choice into the row: none clears the channel's bit, choice k
// sets it with source k - 1. A choice beyond the list leaves the row as it
// was, so that no source outside the nine channels is ever stored.
void writeRowSource(const TrailmateRow& row, int channel, TrailmateInstance& instance) {
    int chosen = controlValue(row.source);
    if (chosen < 1) {
        instance.enableMask &= ~channelBit(channel);
    } else if (chosen <= kChannelCount) {
        instance.enableMask |= channelBit(channel);
        instance.source[channel] = chosen - 1;
    }
}

}  // namespace

void showRowFields(TrailmateRow& row) {
    bool live = controlValue(row.source) != kNoSource;
    if (!live && !row.ghosted) {
        row.keptMultiplier = controlNumber(row.multiplier);
        row.keptAddend = controlNumber(row.addend);
    } else if (live && row.ghosted) {
        // What the fields show again is what they showed when ghosted.
        setControlNumber(row.multiplier, row.keptMultiplier);
        setControlNumber(row.addend, row.keptAddend);
    }
    row.ghosted = !live;
    int mode = live ? kDrawNormal : kDrawGhosted;
    drawControl(row.multiplier, mode);
    drawControl(row.addend, mode);
}

void onSourceChosen(PanelControl*, void* rowData) { showRowFields(*static_cast<TrailmateRow*>(rowData)); }

void showTrailmateValues(TrailmatePanel& p, const TrailmateInstance& instance) {
    // The identifier alone: a leader known only by its name shows no item.
    setControlValue(p.leader, static_cast<int>(instance.leader.id));
    setControlValue(p.world, (instance.enableMask & kWorldCoordinatesBit) ? 1 : 0);
    setControlNumber(p.timeDelay, instance.timeDelay);
    setControlNumber(p.randomize, instance.randomize);
    setControlNumber(p.pathDelay, instance.pathDelay);
    setControlValue(p.align, instance.align ? 1 : 0);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        TrailmateRow& row = p.rows[channel];
        bool follows = (instance.enableMask & channelBit(channel)) != 0;
        setControlValue(row.source, follows ? instance.source[channel] + 1 : kNoSource);
        setControlNumber(row.multiplier, instance.multiplier[channel]);
        setControlNumber(row.addend, instance.addend[channel]);
        row.ghosted = false;
        showRowFields(row);
        setControlData(row.source, &row);
        setControlCallback(row.source, kControlEventCallback, onSourceChosen);
    }
}

void writeTrailmateValues(const TrailmatePanel& p, TrailmateInstance& instance) {
    chooseTrackedItem(instance.leader, kTrailmateStyle, static_cast<ItemID>(controlValue(p.leader)), kChosenNameLimit);
    instance.align = controlValue(p.align) != 0;
    bool world = controlValue(p.world) != 0;
    instance.timeDelay = static_cast<float>(controlNumber(p.timeDelay));
    instance.pathDelay = static_cast<float>(controlNumber(p.pathDelay));
    instance.randomize = static_cast<float>(controlNumber(p.randomize));
    // A new delay within the new randomize, none without it.
    instance.randomOffset = 0.0f;
    drawRandomOffset(instance, instance.ownItem);
    setMaskBits(instance.enableMask, kWorldCoordinatesBit, world);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const TrailmateRow& row = p.rows[channel];
        writeRowSource(row, channel, instance);
        // Stored also for a row without a source, for when it gets one again.
        instance.addend[channel] = static_cast<float>(rowAddend(row));
        instance.multiplier[channel] = static_cast<float>(rowMultiplier(row));
    }
}
