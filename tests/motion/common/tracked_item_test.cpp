// Finding another item by name and following the host's identifier changes.
#include <gtest/gtest.h>

#include <string>

#include "motion/common/tracked_item.h"
#include "plughost/host/host.h"
#include "tests/support/motion/named_items.h"

namespace {

constexpr TrackedItemStyle kRotavalStyle{"Rotaval ", "Rotaval ", 132, 120, 120, "Rotaval", 119};
// The two texts differ by one space: a new item's description has two spaces before (none), a set
// name has one space before it.
constexpr TrackedItemStyle kTrailmateStyle{"Following  ", "Following ", 268, 256, 256, "Trailmate", 255};

class TrackedItemTest : public ::testing::Test {
public:
    // Goes through the host's lookup function, as a module would, so a service withdrawn from the
    // host is missing here too. The result 0 means that no item was found.
    ItemID find(const char* name, int boneTextSize = 120) {
        return findItemByName(plughost::hostGlobalLookup, name, boneTextSize);
    }

    // The order of these members matters: items is built from host.scene, and the identifiers are
    // copied out of items.
    plughost::Host host;
    testing_support::NamedItems items{host.scene};
    ItemID door = items.door, body = items.body, handle = items.handle, key = items.key, camera = items.camera;
};

}  // namespace

TEST_F(TrackedItemTest, FindsByExactNameThenByBoneBeginning) {
    // Each case holds a pointer to a member of NamedItems, so the expected identifier is read from
    // this test's own scene.
    for (const auto& c : testing_support::kNamedItemCases) EXPECT_EQ(find(c.name), items.*c.expected) << c.name;
}

TEST_F(TrackedItemTest, FindsNothingForMissingEmptyOrPartialPlainNames) {
    EXPECT_EQ(find(""), 0u);
    EXPECT_EQ(find(nullptr), 0u);
    // The beginning of a name is enough for a bone only; "Doo" must not find the plain item
    // "Door".
    EXPECT_EQ(find("Doo"), 0u);
    EXPECT_EQ(find("Nowhere"), 0u);
    // Withdrawn after the other lookups, so that their zeros come from the names alone. "Door" is
    // in the scene, so this last zero can only come from the missing service.
    host.services.withdraw("LW Item Info");
    EXPECT_EQ(find("Door"), 0u);
}

TEST_F(TrackedItemTest, BoneTextIsCutToItsBuffer) {
    // "Handle<=Door" cut to 8 bytes is "Handle<": a longer stored name cannot match.
    EXPECT_EQ(find("Handle<=D", 8), 0u);
    // Seven characters and the closing zero fill the 8 bytes, so this name equals all that is left
    // of the bone's text.
    EXPECT_EQ(find("Handle<", 8), handle);
}

TEST_F(TrackedItemTest, NewItemIsNoneAndCopyRebuildsTheDescription) {
    TrackedItem tracked{};
    ASSERT_TRUE(initTrackedItem(tracked, kTrailmateStyle, plughost::hostGlobalLookup));
    EXPECT_STREQ(tracked.description, "Following  (none)");
    EXPECT_EQ(tracked.id, 0u);
    setTrackedName(tracked, kTrailmateStyle, "Door");
    TrackedItem copy = tracked;
    rebuildCopiedDescription(copy, tracked, kTrailmateStyle);
    EXPECT_STREQ(copy.description, "Following Door");
    EXPECT_STREQ(trackedName(copy), "Door");
    // The address is compared as well as the text: the name has to lie in the copy's own
    // description, behind the ten characters of "Following ", and not in the original's.
    EXPECT_EQ(trackedName(copy), copy.description + 10);
}

TEST_F(TrackedItemTest, LongNamesAreCutToTheModulesLimit) {
    TrackedItem tracked{};
    initTrackedItem(tracked, kRotavalStyle, plughost::hostGlobalLookup);
    std::string longName(300, 'n');
    setTrackedName(tracked, kRotavalStyle, longName.c_str());
    EXPECT_EQ(std::string(trackedName(tracked)).size(), 120u);
}

TEST_F(TrackedItemTest, IdentifierChangeEmptiesTheNameUntilResolved) {
    TrackedItem tracked{};
    initTrackedItem(tracked, kRotavalStyle, plughost::hostGlobalLookup);
    setTrackedName(tracked, kRotavalStyle, "Door");
    ASSERT_TRUE(resolveTrackedItem(tracked, kRotavalStyle));
    EXPECT_EQ(tracked.id, door);

    // The list holds pairs of an old and a new identifier and ends with a pair of zeros. Here only
    // key becomes camera, so an item that tracks door keeps its identifier and its name.
    const ItemID unrelated[] = {key, camera, 0, 0};
    changeTrackedID(tracked, unrelated);
    EXPECT_EQ(tracked.id, door);
    EXPECT_STREQ(trackedName(tracked), "Door");

    // The match is in the second pair, so the search has to go past the first. The name is emptied
    // because "Door" no longer fits the new identifier; refreshTrackedName then fetches the new
    // one from the host.
    const ItemID replacing[] = {key, camera, door, body, 0, 0};
    changeTrackedID(tracked, replacing);
    EXPECT_EQ(tracked.id, body);
    EXPECT_STREQ(trackedName(tracked), "");
    refreshTrackedName(tracked, kRotavalStyle);
    EXPECT_STREQ(tracked.description, "Rotaval Body");
    EXPECT_EQ(trackedUsedItems(tracked)[0], body);
    // The list of used items is closed by a zero.
    EXPECT_EQ(trackedUsedItems(tracked)[1], 0u);
}

TEST_F(TrackedItemTest, UnknownNameResolvesToNothing) {
    TrackedItem tracked{};
    initTrackedItem(tracked, kRotavalStyle, plughost::hostGlobalLookup);
    setTrackedName(tracked, kRotavalStyle, "Ghost");
    EXPECT_FALSE(resolveTrackedItem(tracked, kRotavalStyle));
    EXPECT_EQ(tracked.id, 0u);
}
