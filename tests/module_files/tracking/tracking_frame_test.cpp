// What LW_Rotaval and LW_Trailmate share as a host sees them through their
// module files: activation, descriptions, the tracked item found by name and
// followed through identifier changes.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/handler_slots.h"
#include "tests/support/motion/motion_module.h"
#include "tests/support/motion/named_items.h"

using testing_support::filledSlots;
using testing_support::MotionInstance;
using testing_support::MotionModule;
using testing_support::poisonedTable;

namespace {

// One row holds all that differs between the two modules, so every test below runs unchanged on
// both. The prefixes are kept apart because trailmate writes two blanks after "Following" on
// create and one on copy, while rotaval writes the same prefix both times.
struct TrackingModule {
    const char* module;
    const char* server;
    const char* keyword;       // the first saved line: keyword, blank, name
    const char* createPrefix;  // before the name after create
    const char* copyPrefix;    // ... and after copy
    size_t fetchedNameLimit;   // a name from the host
    size_t loadedNameLimit;    // a name loaded into a new instance
};

// The loaded limits work out to 119 - 14 = 105 characters for rotaval and 255 - 17 = 238 for
// trailmate. They depend on the description the instance has when the load begins, so a changed
// prefix changes them too.
const TrackingModule kModules[] = {
    // A new instance's description is the prefix and "(none)": 14 and 17 characters.
    {"rotaval", "LW_Rotaval", "Rotaval", "Rotaval ", "Rotaval ", 120, 119 - 14},
    {"trailmate", "LW_Trailmate", "Trailmate", "Following  ", "Following ", 256, 255 - 17},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TrackingModule. Without it a failing test would print the parameter as raw bytes.
void PrintTo(const TrackingModule& m, std::ostream* out) { *out << m.module; }

class TrackingFrame : public ::testing::TestWithParam<TrackingModule> {
public:
    // Serves both as input to a load and as the expected first line of a save, so the two formats
    // are held to be the same. An empty name still leaves the blank after the keyword.
    std::string nameLine(const std::string& name) const { return std::string(GetParam().keyword) + " " + name; }

    // Loads a block naming the item and evaluates once, which resolves it.
    ItemID resolve(MotionInstance& instance, const std::string& name) {
        // Loading gives the instance no more than a name. The identifier is there after the
        // evaluation, and it stays 0 if no item matches.
        instance.load({nameLine(name)});
        instance.evaluate(module.host.scene, follower, 0.5);
        return module.handler.useItems(instance.get())[0];
    }

    std::string describe(const MotionInstance& instance) { return module.handler.description(instance.get()); }
    std::string described(const std::string& name) const { return GetParam().createPrefix + name; }

    // Members are initialized in the order they are declared: the items and the follower are added
    // to this module's scene, and the identifiers are read from the items, so module must come
    // first and items second.
    MotionModule module{GetParam().module, GetParam().server};
    testing_support::NamedItems items{module.host.scene};
    ItemID door = items.door, body = items.body, key = items.key, camera = items.camera;
    ItemID follower = module.host.scene.add(kItemObject, "Follower").id;
};

}  // namespace

TEST_P(TrackingFrame, DescriptorListsHandlerThenInterface) {
    const ServerRecord* rows = module.file.descriptor()->servers;
    EXPECT_STREQ(rows[0].className, "ItemMotionHandler");
    EXPECT_STREQ(rows[0].serverName, GetParam().server);
    EXPECT_STREQ(rows[1].className, "ItemMotionInterface");
    EXPECT_STREQ(rows[1].serverName, GetParam().server);
    // A row of null pointers ends the list, which is how a host walking it knows where to stop.
    EXPECT_EQ(rows[2].className, nullptr);
    EXPECT_EQ(rows[2].activate, nullptr);
}

TEST_P(TrackingFrame, OnlyVersionThreeIsAcceptedAndFillsNineSlots) {
    struct Case {
        int version, result, slots;
    };
    for (Case c : {Case{3, 0, 9}, Case{2, 1, 0}, Case{4, 1, 0}, Case{1, 1, 0}, Case{0, 1, 0}, Case{-3, 1, 0}}) {
        // A fresh table for each version, so that the nine slots filled for version 3 can't be
        // counted again for the versions refused after it.
        ItemMotionHandler table = poisonedTable<ItemMotionHandler>();
        EXPECT_EQ(module.activate(c.version, table), c.result) << "version " << c.version;
        EXPECT_EQ(filledSlots(table), c.slots) << "version " << c.version;
    }
}

TEST_P(TrackingFrame, InterfaceShowsAPanelOnAnInstanceOnly) {
    MotionInstance instance(module.handler, follower);
    EXPECT_EQ(module.openPanel(instance.get()), 0);
    EXPECT_EQ(module.host.panels.opens(), 1);
    EXPECT_EQ(module.openPanel(nullptr), 2) << "no instance to edit";
    EXPECT_EQ(module.host.panels.opens(), 1);
    // The panel that did open has been destroyed by the time the activation returns.
    EXPECT_EQ(module.host.panels.livePanels(), 0);
}

TEST_P(TrackingFrame, CreateNeedsItemInfo) {
    // The service has to go before the instance is made, since it is the creation that must fail
    // for want of it.
    module.host.services.withdraw("LW Item Info");
    MotionInstance instance(module.handler, follower);
    EXPECT_EQ(instance.get(), nullptr);
}

TEST_P(TrackingFrame, DescriptionPrefixesAfterCreateAndCopy) {
    // The copy is a complete instance on another item before anything is copied into it, so the
    // copying has to replace an existing state.
    MotionInstance source(module.handler, follower), copy(module.handler, door);
    EXPECT_EQ(describe(source), described("(none)"));
    EXPECT_EQ(module.handler.useItems(source.get())[0], 0u);
    EXPECT_STREQ(module.handler.description(nullptr), "NULL Instance: no thanks!");

    // Resolving first gives the source an identifier as well as a name, and the checks below
    // expect both in the copy.
    ASSERT_EQ(resolve(source, "Key"), key);
    EXPECT_EQ(module.handler.copy(source.get(), copy.get(), body), nullptr);
    EXPECT_EQ(describe(copy), std::string(GetParam().copyPrefix) + "Key");
    EXPECT_EQ(module.handler.useItems(copy.get())[0], key);
    // The list of used items ends with a 0 after its one entry.
    EXPECT_EQ(module.handler.useItems(copy.get())[1], 0u);
    // The copy's name lives in its own buffer: renaming the source leaves it.
    const ItemID rename[] = {key, camera, 0, 0};
    module.handler.changeID(source.get(), rename);
    EXPECT_EQ(describe(copy), std::string(GetParam().copyPrefix) + "Key");
}

TEST_P(TrackingFrame, FindsTheNamedItemAtTheFirstEvaluation) {
    for (const auto& c : testing_support::kNamedItemCases) {
        MotionInstance instance(module.handler, follower);
        // The expected item is a pointer to a member of the fixture's items, because the
        // identifiers exist only once a scene has been built.
        EXPECT_EQ(resolve(instance, c.name), items.*c.expected) << c.name;
        EXPECT_EQ(describe(instance), described(c.name));
    }
}

TEST_P(TrackingFrame, UnknownNameLeavesTheItemAlone) {
    // "Doo" is the beginning of "Door", so a comparison that stopped at the shorter name would
    // wrongly find the door.
    for (const char* name : {"Nowhere", "Doo", ""}) {
        MotionInstance instance(module.handler, follower);
        instance.load({nameLine(name)});
        plughost::MotionResult result = instance.evaluate(module.host.scene, follower, 0.5);
        EXPECT_TRUE(result.sets.empty()) << name;
        EXPECT_EQ(module.handler.useItems(instance.get())[0], 0u) << name;
    }
}

TEST_P(TrackingFrame, IdentifierChangeRenamesThroughTheHost) {
    MotionInstance instance(module.handler, follower);
    ASSERT_EQ(resolve(instance, "Door"), door);
    // The list holds pairs of old and new identifiers and ends with a pair of zeros. The door is
    // in no pair here, so it must stay.
    const ItemID unrelated[] = {key, camera, 0, 0};
    module.handler.changeID(instance.get(), unrelated);
    EXPECT_EQ(module.handler.useItems(instance.get())[0], door);

    // The door is in the second pair, so the search has to go on past key and camera before it
    // turns door into body.
    const ItemID replacing[] = {key, camera, door, body, 0, 0};
    module.handler.changeID(instance.get(), replacing);
    EXPECT_EQ(module.handler.useItems(instance.get())[0], body);
    EXPECT_EQ(describe(instance), described("Body"));
    EXPECT_EQ(instance.save()[0], nameLine("Body"));
}

TEST_P(TrackingFrame, SaveRightAfterAnIdentifierChangeKeepsTheItem) {
    MotionInstance instance(module.handler, follower);
    ASSERT_EQ(resolve(instance, "Door"), door);
    const ItemID replacing[] = {door, body, 0, 0};
    // Nothing asks for the description between the change and the save, so the save can't lean on
    // a name refreshed by an earlier call.
    module.handler.changeID(instance.get(), replacing);
    EXPECT_EQ(instance.save()[0], nameLine("Body")) << "the name is fetched for the save";
}

TEST_P(TrackingFrame, LoadedNamesAreCutAndNeverReadPastTheLine) {
    // Longer than both load limits, so each module has to cut it, to 105 or to 238 characters.
    std::string longName(300, 'n');
    MotionInstance fresh(module.handler, follower);
    fresh.load({nameLine(longName)});
    EXPECT_EQ(fresh.save()[0], nameLine(std::string(GetParam().loadedNameLimit, 'n')));

    // A line no longer than its keyword names nothing.
    MotionInstance shortLine(module.handler, follower);
    shortLine.load({nameLine("Door")});
    // Three letters of the keyword, with no blank and no name after them. "Door" was loaded
    // before, so a name left over from that load would show in the save.
    shortLine.load({std::string(GetParam().keyword).substr(0, 3)});
    EXPECT_EQ(shortLine.save()[0], nameLine(""));
}

TEST_P(TrackingFrame, LongFetchedNameLeavesNoRoomForALoadedOne) {
    std::string longName(300, 'L');
    ItemID longItem = module.host.scene.add(kItemObject, longName).id;
    MotionInstance instance(module.handler, follower);
    ASSERT_EQ(resolve(instance, "Door"), door);
    const ItemID renamed[] = {door, longItem, 0, 0};
    module.handler.changeID(instance.get(), renamed);
    std::string fetched = longName.substr(0, GetParam().fetchedNameLimit);
    // With the fetched name, rotaval's description has 8 + 120 = 128 characters against a budget
    // of 119, and trailmate's 11 + 256 = 267 against 255.
    EXPECT_EQ(describe(instance), described(fetched));
    // The description is longer than the load budget: the loaded name is
    // empty, and the identifier, left as it was, brings the name back, for
    // the saved line too.
    instance.load({nameLine("Key")});
    EXPECT_EQ(instance.save()[0], nameLine(fetched));
    EXPECT_EQ(describe(instance), described(fetched));
}

INSTANTIATE_TEST_SUITE_P(Modules, TrackingFrame, ::testing::ValuesIn(kModules),
                         [](const ::testing::TestParamInfo<TrackingModule>& info) {
                             // The suffix of each test's name, which must be unique and made of
                             // letters, digits and underscores. A module name with a hyphen would
                             // be refused.
                             return std::string(info.param.module);
                         });
