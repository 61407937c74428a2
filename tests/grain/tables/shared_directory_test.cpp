// The shared directory of named blocks, under names of the tests' own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "grain/tables/named_block.h"
#include "grain/tables/shared_directory.h"
#include "tests/grain/tables/shared_directory_probe.h"

using grain_testing::directoryExists;
using grain_testing::DirectoryView;
using grain_testing::FilledDirectory;
using grain_testing::privateDirectoryName;

namespace {

class SharedDirectoryTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_FALSE(directoryExists(name)) << "blocks left registered"; }

    void* add(const char* blockName, size_t size = 8) {
        void* data = registerNamedBlock(name.c_str(), blockName, size);
        EXPECT_NE(data, nullptr) << blockName;
        return data;
    }
    void drop(void* data) { removeNamedBlock(name.c_str(), data); }
    void* find(const std::string& blockName) const { return findNamedBlock(name.c_str(), blockName.c_str()); }

    const std::string name = privateDirectoryName(::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// A header laid out like a block's, in memory the directory never listed.
struct ForgedBlock {
    alignas(16) NamedBlockHeader header;
    unsigned char data[16];
};

}  // namespace

TEST_F(SharedDirectoryTest, NothingIsFoundWithoutADirectory) {
    EXPECT_EQ(find("anything"), nullptr);
    EXPECT_FALSE(directoryExists(name)) << "looking does not create it";
}

TEST_F(SharedDirectoryTest, RegisteredBlocksAreListedInOrderAndRemovalClosesTheGap) {
    void* a = add("alpha", 40);
    void* b = add("beta");
    void* c = add("gamma");
    {
        DirectoryView view(name);
        ASSERT_NE(view.get(), nullptr);
        EXPECT_EQ(view.get()->blockCount, 3);
        EXPECT_EQ(view.get()->registrations, kFirstRegistrationCount + 3);
        EXPECT_EQ(view.blocks(), (std::vector<void*>{a, b, c}));
    }
    const NamedBlockHeader* header = namedBlockHeader(a);
    EXPECT_EQ(header->firstMarker, kNamedBlockFirstMarker);
    EXPECT_EQ(header->secondMarker, kNamedBlockSecondMarker);
    EXPECT_EQ(header->holds, 0);
    EXPECT_EQ(header->self, header);
    EXPECT_EQ(header->data, a);
    EXPECT_STREQ(header->name, "alpha");
    EXPECT_EQ(find("beta"), b);

    drop(b);
    {
        DirectoryView view(name);
        EXPECT_EQ(view.blocks(), (std::vector<void*>{a, c}));
        EXPECT_EQ(view.get()->registrations, kFirstRegistrationCount + 3);
    }
    EXPECT_EQ(find("beta"), nullptr);
    drop(a);
    EXPECT_TRUE(directoryExists(name));
    drop(c);
    EXPECT_FALSE(directoryExists(name)) << "the last block's removal closes the directory";
}

TEST_F(SharedDirectoryTest, FindComparesTheFirst107Characters) {
    const std::string stem(106, 'n');
    void* first = add((stem + "Xtail-one").c_str());
    void* second = add((stem + "Y").c_str());
    EXPECT_EQ(std::strlen(namedBlockHeader(first)->name), 107u) << "names are kept up to 107 characters";
    struct Case {
        std::string name;
        void* found;
    };
    const Case cases[] = {
        {stem + "X", first},
        {stem + "Xtail-two", first},   // differs only after character 107
        {stem + "Xtail-one", first},
        {stem + "Y-anything", second},
        {stem + "Z", nullptr},          // differs at character 107
        {stem, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(find(c.name), c.found) << c.name.substr(104);
    drop(second);
    drop(first);
}

TEST_F(SharedDirectoryTest, FindGivesTheFirstRegisteredOfTwoNamesakes) {
    void* first = add("twin");
    void* second = add("twin");
    EXPECT_EQ(find("twin"), first);
    drop(first);
    EXPECT_EQ(find("twin"), second);
    drop(second);
}

TEST_F(SharedDirectoryTest, HoldCountsAddUp) {
    void* block = add("held");
    EXPECT_EQ(adjustNamedBlockHold(block, +1), 1);
    EXPECT_EQ(adjustNamedBlockHold(block, +1), 2);
    EXPECT_EQ(adjustNamedBlockHold(block, -1), 1);
    EXPECT_EQ(adjustNamedBlockHold(block, 0), 1);
    EXPECT_EQ(adjustNamedBlockHold(nullptr, +1), 0);
    drop(block);
}

TEST_F(SharedDirectoryTest, RemoveIgnoresAddressesWithoutBothMarkers) {
    void* listed = add("listed");
    struct Case {
        uint32_t first, second;
    };
    for (Case c : {Case{0, 0}, Case{kNamedBlockFirstMarker, 0}, Case{0, kNamedBlockSecondMarker},
                   Case{kNamedBlockSecondMarker, kNamedBlockFirstMarker}}) {
        ForgedBlock forged{};
        forged.header.firstMarker = c.first;
        forged.header.secondMarker = c.second;
        drop(forged.data);
    }
    // Both markers but never registered: not in the list, so not freed either.
    ForgedBlock stranger{};
    stranger.header.firstMarker = kNamedBlockFirstMarker;
    stranger.header.secondMarker = kNamedBlockSecondMarker;
    drop(stranger.data);
    drop(nullptr);
    {
        DirectoryView view(name);
        EXPECT_EQ(view.blocks(), std::vector<void*>{listed});
    }
    drop(listed);
}

TEST_F(SharedDirectoryTest, RegistrationStopsAt16383Blocks) {
    void* kept = add("kept");
    {
        FilledDirectory nearlyFull(name, 1);
        void* last = add("last");
        EXPECT_EQ(registerNamedBlock(name.c_str(), "one too many", 8), nullptr);
        {
            DirectoryView view(name);
            EXPECT_EQ(view.get()->blockCount, kDirectoryBlockLimit);
        }
        EXPECT_EQ(find("last"), last);
        drop(last);
    }
    EXPECT_EQ(find("kept"), kept);
    drop(kept);
}

// A block whose header would not fit beside its data in any size: refused
// rather than allocated short, and the directory made for it goes again.
TEST_F(SharedDirectoryTest, ABlockThatCannotBeAllocatedIsRefused) {
    for (size_t size : {SIZE_MAX, SIZE_MAX - 64}) {
        EXPECT_EQ(registerNamedBlock(name.c_str(), "huge", size), nullptr) << size;
        EXPECT_FALSE(directoryExists(name)) << size;
    }
    void* kept = add("kept");
    EXPECT_EQ(registerNamedBlock(name.c_str(), "huge", SIZE_MAX), nullptr);
    EXPECT_EQ(find("kept"), kept) << "an existing directory stays";
    drop(kept);
}
