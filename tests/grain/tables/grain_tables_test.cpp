// The shared grain tables: their contents, and their sharing by hold count.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <tuple>
#include <vector>

#include "grain/tables/grain_random.h"
#include "grain/tables/grain_tables.h"
#include "grain/tables/shared_directory.h"
#include "grain/tables/shared_directory_name.h"
#include "plughost/services/service_table.h"
#include "tests/grain/tables/shared_directory_probe.h"

using grain_testing::directoryExists;
using grain_testing::directoryNameOf;
using grain_testing::FilledDirectory;

namespace {

// The stand-in host names the directory, as the module's lookup would.
constexpr GlobalFunc kHost = plughost::hostGlobalLookup;

// The tables as the module names them on this host; every test leaves them unheld.
class GrainTablesTest : public ::testing::Test {
protected:
    // Gives back the holds taken through hold(). A test that acquires directly has to release for
    // itself, or the directory still exists here and the check fails. The host member outlives
    // this step, so the directory can still be named.
    void TearDown() override {
        for (; holds_ > 0; --holds_) releaseGrainTables(kHost);
        EXPECT_FALSE(directoryExists(sharedDirectoryName(kHost))) << "tables left held";
    }

    // The tables, held until the test ends.
    const GrainTables& hold() {
        EXPECT_EQ(acquireGrainTables(kHost), kGrainTablesAcquired);
        ++holds_;
        return *boundGrainTables();
    }

    plughost::Host host;

private:
    int holds_ = 0;
};

// An adjustment by 0 changes nothing and returns the current count.
int32_t holdCount() { return adjustNamedBlockHold(findNamedBlock(sharedDirectoryName(kHost), kGrainTablesName), 0); }

// Entries 0 to 255 hold 0 to 255 once each; entry j beyond repeats entry j mod 256.
template <class Entry>
void expectExtendedPermutation(const Entry* table, int length, const char* what) {
    // The sorted copy of the first 256 entries equals 0 to 255 exactly when no value is missing or
    // repeated. In the 769-entry table the last entry, 768, is compared with entry 0.
    std::vector<Entry> head(table, table + 256);
    std::sort(head.begin(), head.end());
    for (int value = 0; value < 256; ++value) ASSERT_EQ(head[value], value) << what;
    for (int j = 256; j < length; ++j) ASSERT_EQ(table[j], table[j % 256]) << what << " entry " << j;
}

// The parts the build writes (the tails of the gradient and 16-bit tables are not written).
std::vector<unsigned char> writtenBytes(const GrainTables& tables) {
    // The bytes are copied out because the block they come from is freed before the second build
    // is compared with them. The 768 gradient entries are 256 values three times over.
    std::vector<unsigned char> bytes;
    auto append = [&bytes](const void* data, size_t size) {
        const auto* begin = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), begin, begin + size);
    };
    append(tables.permutations, sizeof tables.permutations);
    for (const float* gradient : {tables.gradX, tables.gradY, tables.gradZ}) append(gradient, 768 * sizeof(float));
    append(tables.shuffled, 769 * sizeof(uint16_t));
    return bytes;
}

}  // namespace

TEST_F(GrainTablesTest, DirectoryIsNamedAfterTheHostsMainWindow) {
    EXPECT_EQ(sharedDirectoryName(kHost), directoryNameOf(host));
}

TEST_F(GrainTablesTest, EveryPermutationIsOneWithItsExtension) {
    const GrainTables& tables = hold();
    // A set drops equal members, so its size reaches the permutation count only if no two are
    // alike.
    std::set<std::vector<uint8_t>> distinct;
    for (int i = 0; i < kPermutationCount; ++i) {
        expectExtendedPermutation(tables.permutations[i], kPermutationLength, "permutation");
        distinct.insert(std::vector<uint8_t>(tables.permutations[i], tables.permutations[i] + 256));
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kPermutationCount)) << "each seed gives its own permutation";
    expectExtendedPermutation(tables.shuffled, 769, "16-bit table");
}

TEST_F(GrainTablesTest, GradientsLieInTheBallAndRepeatTwice) {
    const GrainTables& tables = hold();
    std::set<std::tuple<float, float, float>> distinct;
    for (int c = 0; c < kGradientCount; ++c) {
        double x = tables.gradX[c], y = tables.gradY[c], z = tables.gradZ[c];
        // The length is worked out in double; the factor 1 + 1e-6 allows for the rounding of the
        // stored float components at the edge of the ball.
        EXPECT_LE(std::sqrt(x * x + y * y + z * z), kGradientRadius * (1 + 1e-6)) << "gradient " << c;
        // Gradient 5, for example, comes again at entries 261 and 517.
        for (int copy : {c + 256, c + 512}) {
            EXPECT_EQ(tables.gradX[copy], tables.gradX[c]) << copy;
            EXPECT_EQ(tables.gradY[copy], tables.gradY[c]) << copy;
            EXPECT_EQ(tables.gradZ[copy], tables.gradZ[c]) << copy;
        }
        distinct.insert({tables.gradX[c], tables.gradY[c], tables.gradZ[c]});
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kGradientCount));
}

TEST_F(GrainTablesTest, RebuildingAfterTheLastReleaseGivesTheSameContents) {
    std::vector<unsigned char> first;
    // Acquired directly rather than through hold(), so that the release below drops the last hold.
    // The missing directory then shows that hold() builds the tables afresh instead of finding the
    // old block.
    ASSERT_EQ(acquireGrainTables(kHost), kGrainTablesAcquired);
    first = writtenBytes(*boundGrainTables());
    releaseGrainTables(kHost);
    EXPECT_FALSE(directoryExists(sharedDirectoryName(kHost)));
    EXPECT_EQ(writtenBytes(hold()), first);
}

TEST_F(GrainTablesTest, TwoHoldersShareOneBlockAndTheLastReleaseFreesIt) {
    ASSERT_EQ(acquireGrainTables(kHost), kGrainTablesAcquired);
    const GrainTables* first = boundGrainTables();
    EXPECT_EQ(holdCount(), 1);
    ASSERT_EQ(acquireGrainTables(kHost), kGrainTablesAcquired);
    EXPECT_EQ(boundGrainTables(), first) << "the second holder finds the block";
    EXPECT_EQ(holdCount(), 2);
    {
        // The registration counter goes up once per registered block, so a single step after two
        // acquisitions shows that the second registered nothing. The view closes with this scope,
        // before the releases whose effect on the directory is checked.
        grain_testing::DirectoryView view(sharedDirectoryName(kHost));
        ASSERT_NE(view.get(), nullptr);
        EXPECT_EQ(view.get()->registrations, kFirstRegistrationCount + 1) << "registered once";
    }
    releaseGrainTables(kHost);
    EXPECT_EQ(holdCount(), 1);
    EXPECT_TRUE(directoryExists(sharedDirectoryName(kHost)));
    releaseGrainTables(kHost);
    // The block was the directory's last: both are gone.
    EXPECT_EQ(findNamedBlock(sharedDirectoryName(kHost), kGrainTablesName), nullptr);
    EXPECT_FALSE(directoryExists(sharedDirectoryName(kHost)));
    releaseGrainTables(kHost);  // without a directory this does nothing
}

TEST_F(GrainTablesTest, AcquiringFailsWhenTheDirectoryIsFull) {
    {
        // With no free slot the tables' block cannot be registered. The filler goes at the end of
        // the scope and the next acquisition succeeds, so the failed attempt left nothing in the
        // way.
        FilledDirectory full(sharedDirectoryName(kHost));
        EXPECT_EQ(acquireGrainTables(kHost), kGrainTablesFailed);
    }
    EXPECT_EQ(acquireGrainTables(kHost), kGrainTablesAcquired);
    releaseGrainTables(kHost);
}

TEST_F(GrainTablesTest, RandomNumbersStayInTheirRanges) {
    const GrainTables& tables = hold();
    // Both ends are excluded: neither 0 nor 1 may turn up in the 100000 draws.
    GrainRandom uniform{&tables, 1234};
    for (int i = 0; i < 100000; ++i) {
        double u = uniformGrainRandom(uniform);
        ASSERT_GT(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    struct Case {
        int32_t lo, hi;
    };
    // Both limits can be drawn: -3 to 3 has 7 values, 5 to 5 just one. The widest range, 0 to 255,
    // gets about 78 draws per value, enough to expect every value to appear; the fixed seed keeps
    // the outcome the same from run to run.
    for (Case c : {Case{0, 255}, Case{5, 5}, Case{-3, 3}, Case{0, 1}}) {
        GrainRandom random{&tables, 99};
        std::set<int32_t> seen;
        for (int i = 0; i < 20000; ++i) {
            int32_t value = integerGrainRandom(random, c.lo, c.hi);
            ASSERT_GE(value, c.lo);
            ASSERT_LE(value, c.hi);
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1)) << c.lo << " to " << c.hi;
    }
}
