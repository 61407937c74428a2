// The per-item random delay: drawn at load and at copy, seeded from the item.
#include "tests/module_files/trailmate/trailmate_fixture.h"

using namespace trailmate_test;
using testing_support::MotionInstance;

namespace {

Block randomizing(const char* randomize) {
    Block block;
    // The other two delays stay 0, so whatever delay is measured comes from the random offset
    // alone.
    block.delays = std::string("TimeSlip 0.0000 Randomize ") + randomize + " PathSlip 0.0000";
    return block;
}

}  // namespace

TEST_F(TrailmateTest, RandomDelayIsDrawnAtLoadAndCopy) {
    ASSERT_EQ(followerID, 0x1001u);
    moveLeader({1.0, 0.0, 0.0});
    // At speed 1 the leader's X equals the sample time, so 10 - X is the delay. Time 10 is far
    // enough from 0 that an offset below 2 is not cut off.
    auto delay = [this](const MotionInstance& instance) { return 10.0 - evaluate(instance, 10.0).position[0]; };

    MotionInstance instance(module.handler, followerID);
    instance.load(randomizing("1.0000").lines());
    EXPECT_NEAR(delay(instance), kDraws[0], 1e-6) << "load seeds with the own item";
    // The offset is the Randomize amount times the next draw, here 2 * kDraws[1].
    instance.load(randomizing("2.0000").lines());
    EXPECT_NEAR(delay(instance), 2.0 * kDraws[1], 2e-6) << "the same item continues the sequence";
    instance.load(randomizing("0.0000").lines());
    EXPECT_NEAR(delay(instance), 2.0 * kDraws[1], 2e-6) << "randomize 0 draws nothing";

    // Getting kDraws[2] here shows that the load with 0 used up no draw.
    instance.load(randomizing("1.0000").lines());
    EXPECT_NEAR(delay(instance), kDraws[2], 1e-6);

    // A copy draws with the new item; a positive seed word continues the sequence.
    MotionInstance copy(module.handler, camID);
    // The item handed to copy is a third one, and the copy still continues the same sequence with
    // draw 3.
    EXPECT_EQ(module.handler.copy(instance.get(), copy.get(), leaderID), nullptr);
    EXPECT_NEAR(delay(copy), kDraws[3], 1e-6);
    EXPECT_NEAR(delay(instance), kDraws[2], 1e-6) << "the source keeps its delay";
}

TEST_F(TrailmateTest, NoRandomDelayWithoutRandomizeOrOwnItem) {
    moveLeader({1.0, 0.0, 0.0});
    // Item 0 means no item, so nothing is drawn even with Randomize 1, and the leader is read at
    // time 10 itself.
    MotionInstance withoutItem(module.handler, 0);
    withoutItem.load(randomizing("1.0000").lines());
    EXPECT_NEAR(evaluate(withoutItem, 10.0).position[0], 10.0, 1e-9);

    MotionInstance source(module.handler, followerID), copy(module.handler, camID);
    // With Randomize 0 in the source, neither the load nor the copy draws, so the copy has no
    // delay.
    source.load(randomizing("0.0000").lines());
    EXPECT_EQ(module.handler.copy(source.get(), copy.get(), leaderID), nullptr);
    EXPECT_NEAR(evaluate(copy, 10.0).position[0], 10.0, 1e-9);
}
