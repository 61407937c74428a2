// The subtractive generator against draws worked out apart from this code,
// with a short transcription of the written method in unbounded integers.
#include <gtest/gtest.h>

#include "motion/trailmate/subtractive_random.h"

namespace {

struct Seeding {
    ItemID id;
    long long draws[3];  // the first three draws, each seeded with id again
    const char* why;
};

const Seeding kSeedings[] = {
    {1, {904422222, 241663413, 964682484}, "a small seed word"},
    {0x1001, {491550030, 325718453, 297242868}, "the stand-in host's first item"},
    {0x10000000, {148143812, 480654488, 10091179}, "seed word above 161803398: the table starts negative"},
    {0xFFFFFFFF, {375815226, 457442683, 700848226}, "the seed word wraps to 10400312"},
    // A negative seed word seeds the table again at every draw.
    {0x80000000, {991929680, 991929680, 991929680}, "a negative seed word"},
    // The written third draw, 1208079747, lies outside the modulus and is reduced into it.
    {0x40000018, {515503028, 784607568, 208079747}, "a draw reduced into the modulus"},
};

}  // namespace

TEST(SubtractiveRandom, FirstDrawsMatchTheWrittenMethod) {
    for (const Seeding& s : kSeedings) {
        SubtractiveRandom generator;
        for (long long expected : s.draws) {
            EXPECT_EQ(drawSubtractiveRandom(generator, s.id), expected * 0.000000001) << s.why;
        }
    }
}

TEST(SubtractiveRandom, IdentifierZeroContinuesFromTheSeedWord) {
    SubtractiveRandom never;
    const long long fromLoad[] = {140118724, 849553048, 332765355};  // the seed word of load time, 10400313
    for (long long expected : fromLoad) EXPECT_EQ(drawSubtractiveRandom(never, 0), expected * 0.000000001);

    // After a negative seed word reseeds, the seed word is 1 and the next
    // identifier's positive seed word continues that sequence.
    SubtractiveRandom mixed;
    const std::pair<ItemID, long long> sequence[] = {
        {1, 904422222}, {0x80000000, 991929680}, {1, 845276078}, {0, 888049193}};
    for (auto [id, expected] : sequence) EXPECT_EQ(drawSubtractiveRandom(mixed, id), expected * 0.000000001) << id;
}

TEST(SubtractiveRandom, LongRunsStayInTheUnitInterval) {
    for (ItemID id : {0x10000000u, 0x40000018u, 0x80000000u, 0x7FFFFFFFu}) {
        SubtractiveRandom generator;
        for (int i = 0; i < 100000; ++i) {
            double value = drawSubtractiveRandom(generator, i == 0 ? id : 0);
            ASSERT_GE(value, 0.0) << id << " draw " << i;
            ASSERT_LT(value, 1.0) << id << " draw " << i;
        }
    }
}
