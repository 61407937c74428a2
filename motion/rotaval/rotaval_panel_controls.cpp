// The rotaval panel's controls in creation order, and where each goes.
#include "motion/common/panel_builder.h"
#include "motion/common/panel_placement.h"
#include "motion/common/panel_values.h"
#include "motion/rotaval/rotaval_panel.h"
#include "motion/rotaval/rotaval_settings.h"

namespace {

constexpr const char* kChannelButtonLabels[kChannelCount] = {" X ", " Y ", " Z ", " H ", " P ",
                                                             " B ", "Xsc", "Ysc", "Zsc"};

constexpr const char* kControllerChoices[kControllerChannelCount + 1] = {
    "  Position X", "  Position Y", "  Position Z", "  Heading Angle  ", "  Pitch Angle",    "  Bank Angle",
    "  X Scale",    "  Y Scale",    "  Z Scale",    "Path Length",       "Forward Progress", "Side Slip",
    "Climb",        "Speed",        nullptr,
};

constexpr const char* kEndChoices[] = {"Stop", "Repeat", "Ping-Pong", nullptr};

constexpr int kPopupWidth = 100;
constexpr int kCycleFromShift = 16;
constexpr int kWorldShift = 32;
// The item list's further words: the item kind, then two zeros.
constexpr int kItemListZeros = 2;

}  // namespace

bool createRotavalControls(PanelServices* services, GlobalFunc global, RotavalPanel& p) {
    PanelBuilder build{services, p.panel};
    p.enable = build.addBoolean("BoolButtonControl", "Enable ");
    PanelControl* left = p.enable;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        p.channels[channel] = build.addBoolean("BoolButtonControl", kChannelButtonLabels[channel]);
        placeRightOf(p.channels[channel], left);
        left = p.channels[channel];
    }

    p.cycleFrom = build.addNumber(kRotavalSettings[kCycleStartRow].label);
    moveRight(p.cycleFrom, kCycleFromShift);
    p.cycleTo = build.addNumber(kRotavalSettings[kCycleEndRow].label);
    placeRightOf(p.cycleTo, p.cycleFrom);
    // The fields below line up where Cycle From's field begins.
    int edge = fieldEdge(p.cycleFrom);

    p.controller = build.addItemList("Cycle Controller", global, kItemListZeros);
    alignFieldAt(p.controller, edge);
    p.controllerChannel = build.addChoice(" ", kControllerChoices, kPopupWidth);
    placeRightOf(p.controllerChannel, p.controller);

    p.rangeFrom = build.addNumber(kRotavalSettings[kRangeFromRow].label);
    alignFieldAt(p.rangeFrom, edge);
    p.rangeTo = build.addNumber(kRotavalSettings[kRangeToRow].label);
    placeRightOf(p.rangeTo, p.rangeFrom);

    // End Behavior goes right of Range To only long enough to give World
    // Coordinates its x; World keeps the row it was given, and End Behavior
    // then joins it there at the field edge.
    p.endBehaviour = build.addChoice("End Behavior", kEndChoices, kPopupWidth);
    placeRightOf(p.endBehaviour, p.rangeTo);
    p.world = build.addBoolean("BoolControl", "World Coordinates");
    int worldRow = controlInt(p.world, kControlY);
    placeRightOf(p.world, p.endBehaviour);
    setControlInt(p.world, kControlY, worldRow);
    moveRight(p.world, kWorldShift);
    setControlInt(p.endBehaviour, kControlY, worldRow);
    alignFieldAt(p.endBehaviour, edge);
    return !build.failed;
}
