// The pendulon module file as a host sees it: descriptor, activation, defaults.
#include <gtest/gtest.h>

#include "tests/support/handler_slots.h"
#include "tests/support/motion/motion_module.h"

using testing_support::filledSlots;
using testing_support::MotionInstance;
using testing_support::MotionModule;
using testing_support::poisonedTable;

// The server rows form a list that ends at a row of nulls, so the third row is checked field by
// field as the end mark. The handler's row has to come first, and both rows carry the same server
// name.
TEST(PendulonActivation, DescriptorListsHandlerThenInterface) {
    MotionModule module("pendulon", "LW_Pendulon");
    const ServerRecord* rows = module.file.descriptor()->servers;
    EXPECT_STREQ(rows[0].className, "ItemMotionHandler");
    EXPECT_STREQ(rows[0].serverName, "LW_Pendulon");
    EXPECT_STREQ(rows[1].className, "ItemMotionInterface");
    EXPECT_STREQ(rows[1].serverName, "LW_Pendulon");
    EXPECT_EQ(rows[2].className, nullptr);
    EXPECT_EQ(rows[2].serverName, nullptr);
    EXPECT_EQ(rows[2].activate, nullptr);
}

TEST(PendulonActivation, VersionDecidesTheSlotsFilled) {
    MotionModule module("pendulon", "LW_Pendulon");
    struct Case {
        int version;
        int result;
        int slots;
    };
    // Versions up to 1, even -1, fill six slots, 2 fills seven and 3 fills nine. From 4 on,
    // activation answers 1 and must fill no slot at all.
    for (Case c :
         {Case{-1, 0, 6}, Case{0, 0, 6}, Case{1, 0, 6}, Case{2, 0, 7}, Case{3, 0, 9}, Case{4, 1, 0}, Case{100, 1, 0}}) {
        // A new table for each version keeps the slots filled by one call from counting towards
        // the next.
        ItemMotionHandler table = poisonedTable<ItemMotionHandler>();
        EXPECT_EQ(module.activate(c.version, table), c.result) << "version " << c.version;
        EXPECT_EQ(filledSlots(table), c.slots) << "version " << c.version;
    }
}

TEST(PendulonInstance, DescriptionAndUsedItems) {
    MotionModule module("pendulon", "LW_Pendulon");
    MotionInstance instance(module.handler, 7);
    EXPECT_STREQ(module.handler.description(instance.get()), "Pendulon ");
    EXPECT_STREQ(module.handler.description(nullptr), "NULL Instance: no thanks!");
    // The item list ends at its first 0, so a leading 0 says that the instance depends on no other
    // item.
    EXPECT_EQ(module.handler.useItems(instance.get())[0], 0u);
    // Old and new ID in turn, closed by zeros: item 7, which the instance was made for, becomes 8.
    // The description must stay as it was.
    ItemID pairs[] = {7, 8, 0, 0};
    module.handler.changeID(instance.get(), pairs);
    EXPECT_STREQ(module.handler.description(instance.get()), "Pendulon ");
    module.handler.destroy(nullptr);
}

TEST(PendulonInstance, DefaultsComeFromTheScene) {
    const std::vector<std::string> defaultChannels(9, " 1.0000000 1.0000000 0.0000000 0.0000000 0.0000000");
    struct Case {
        bool withScene;
        const char* header;
    };
    // At 25 frames per second frame 10 falls at 0.40 s and frame 110 at 4.40 s. With the scene
    // service withdrawn the window is 0 to 2 s, whatever frames were set.
    for (Case c : {Case{true, "Channels 0 0 0.40 4.40"}, Case{false, "Channels 0 0 0.00 2.00"}}) {
        MotionModule module("pendulon", "LW_Pendulon");
        module.host.scene.info.framesPerSecond = 25.0;
        module.host.scene.info.firstFrame = 10;
        module.host.scene.info.lastFrame = 110;
        if (!c.withScene) module.host.services.withdraw("LW Scene Info");
        MotionInstance instance(module.handler, 1);
        std::vector<std::string> lines = instance.save();
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[0], c.header);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), defaultChannels);
    }
}

// A rate of 0 cannot turn frames into seconds, so the window must fall back to 0 to 2 s instead of
// being divided into an infinity or a NaN.
TEST(PendulonInstance, SceneWithoutFrameRateGivesTheFallbacks) {
    MotionModule module("pendulon", "LW_Pendulon");
    module.host.scene.info.framesPerSecond = 0.0;
    MotionInstance instance(module.handler, 1);
    EXPECT_EQ(instance.save()[0], "Channels 0 0 0.00 2.00");
}

TEST(PendulonInstance, CopyTakesEverySavedField) {
    MotionModule module("pendulon", "LW_Pendulon");
    MotionInstance source(module.handler, 1), copy(module.handler, 2);
    // The first channel line differs from the default 1 1 0 0 0 in all five numbers, so a number
    // the copy left behind would show in the comparison.
    source.load({"Channels 1023 5 0.50 3.25", " 2 3 4 0.5 6", " 0.25 1 0 0 0"});
    EXPECT_EQ(module.handler.copy(source.get(), copy.get(), 9), nullptr);
    EXPECT_EQ(copy.save(), source.save());
    EXPECT_STREQ(module.handler.description(copy.get()), "Pendulon ");
}
