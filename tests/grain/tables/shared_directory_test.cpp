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

// Registers, finds, holds and removes named blocks in a directory that belongs to the running
// test, and checks the directory's memory through a DirectoryView. Several tests also write into
// that memory to imitate what another copy of the module may leave there: odd counts, foreign
// blocks, stray addresses or a wrong mapping handle. The directory comes into being with its first
// block and goes with its last, and TearDown checks that it is gone. A test therefore has to
// remove what it added and, where it has bent the count or the handle, put things right or close
// the mapping itself.
class SharedDirectoryTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_FALSE(directoryExists(name)) << "blocks left registered"; }

    void* add(const char* blockName, size_t size = 8) {
        // The size counts the data alone; the header is kept in front of it, and the address
        // returned is that of the data.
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
    // The byte array follows the header without a gap, so stepping back from data by the size of a
    // header lands on this one, as it does for a registered block.
    alignas(16) NamedBlockHeader header;
    unsigned char data[16];
};

// A block as another copy of the module makes one: every header field right,
// in memory that is not this copy's to free.
struct ForeignBlock : ForgedBlock {
    explicit ForeignBlock(const char* name) : ForgedBlock{} {
        header.firstMarker = kNamedBlockFirstMarker;
        header.secondMarker = kNamedBlockSecondMarker;
        // Header and data are recognised by their own addresses, so such a block must stay where
        // it was built; a copy would still point to the original.
        header.self = &header;
        header.data = data;
        // The base was zeroed, and one byte less than the field is copied, so the name ends in a
        // zero however long it is.
        std::strncpy(header.name, name, sizeof header.name - 1);
    }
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
        // The counter grows with registrations and does not go down on removal: it still stands at
        // three above its start after beta is gone, when two blocks are left.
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
    // With 106 equal characters in front, the letter after them is number 107, the last one that
    // counts.
    const std::string stem(106, 'n');
    void* first = add((stem + "Xtail-one").c_str());
    void* second = add((stem + "Y").c_str());
    EXPECT_EQ(std::strlen(namedBlockHeader(first)->name), 107u) << "names are kept up to 107 characters";
    struct Case {
        std::string name;
        void* found;
    };
    // The bare stem ends where the stored names have their X or Y, so it matches neither: a name
    // cut off earlier is a different name, not a prefix search.
    const Case cases[] = {
        {stem + "X", first},
        {stem + "Xtail-two", first},  // differs only after character 107
        {stem + "Xtail-one", first},
        {stem + "Y-anything", second},
        {stem + "Z", nullptr},  // differs at character 107
        {stem, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(find(c.name), c.found) << c.name.substr(104);
    drop(second);
    drop(first);
}

TEST_F(SharedDirectoryTest, FindGivesTheFirstRegisteredOfTwoNamesakes) {
    void* first = add("twin");
    void* second = add("twin");
    // The search follows the order of registration, so the second twin can be reached only once
    // the first has been removed.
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
    // The hold count is still 1 here, and the removal goes through all the same; holds are a
    // number for the callers to act on.
    drop(block);
}

TEST_F(SharedDirectoryTest, RemoveIgnoresAddressesWithoutBothMarkers) {
    void* listed = add("listed");
    struct Case {
        uint32_t first, second;
    };
    // The last pair has the right markers in the wrong places, so each must be compared in its own
    // position.
    for (Case c : {Case{0, 0}, Case{kNamedBlockFirstMarker, 0}, Case{0, kNamedBlockSecondMarker},
                   Case{kNamedBlockSecondMarker, kNamedBlockFirstMarker}}) {
        // These blocks lie on the stack, so an attempt to free one would be an error in itself.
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
        // One slot is left free: "last" takes it and the next registration gets null.
        FilledDirectory nearlyFull(name, 1);
        void* last = add("last");
        EXPECT_EQ(registerNamedBlock(name.c_str(), "one too many", 8), nullptr);
        {
            DirectoryView view(name);
            EXPECT_EQ(view.get()->blockCount, kDirectoryBlockLimit);
        }
        EXPECT_EQ(find("last"), last);
        // Removed while the fill is still in place; when nearlyFull is destroyed after it, "kept"
        // must come through as the one remaining block.
        drop(last);
    }
    EXPECT_EQ(find("kept"), kept);
    drop(kept);
}

// A block whose header would not fit beside its data in any size: refused
// rather than allocated short, and the directory made for it goes again.
TEST_F(SharedDirectoryTest, ABlockThatCannotBeAllocatedIsRefused) {
    // Adding a header to either size wraps past the end of size_t, as the name field alone needs
    // at least 108 bytes. The sum would be a small number and the allocation would succeed with
    // far too little room.
    for (size_t size : {SIZE_MAX, SIZE_MAX - 64}) {
        EXPECT_EQ(registerNamedBlock(name.c_str(), "huge", size), nullptr) << size;
        EXPECT_FALSE(directoryExists(name)) << size;
    }
    void* kept = add("kept");
    EXPECT_EQ(registerNamedBlock(name.c_str(), "huge", SIZE_MAX), nullptr);
    EXPECT_EQ(find("kept"), kept) << "an existing directory stays";
    drop(kept);
}

// What another copy of the module may have left in the directory: its count
// is trusted only within the slots there are, and never appended to below 0.
TEST_F(SharedDirectoryTest, ACountOutsideTheSlotsIsReadWithinThem) {
    void* kept = add("kept");
    struct Case {
        int32_t count;
        bool found, registers;
    };
    // A negative count reads as an empty list, so even "kept" is not found; one above the slots is
    // cut to them, so slot 0 is still searched. Neither kind allows another registration.
    for (Case c : {Case{-1, false, false}, Case{INT32_MIN, false, false}, Case{kDirectorySlots + 1, true, false},
                   Case{INT32_MAX, true, false}}) {
        {
            DirectoryView view(name);
            view.edit()->blockCount = c.count;
        }
        EXPECT_EQ(find("kept") == kept, c.found) << c.count;
        EXPECT_EQ(find("not listed"), nullptr) << c.count;
        EXPECT_EQ(registerNamedBlock(name.c_str(), "more", 8), nullptr) << c.count;
    }
    {
        DirectoryView view(name);
        view.edit()->blockCount = kDirectorySlots + 1;
    }
    drop(kept);
    DirectoryView view(name);
    // The count is first brought down to the number of slots and then lowered by the one block
    // removed.
    EXPECT_EQ(view.get()->blockCount, kDirectorySlots - 1) << "one slot fewer than there are";
    EXPECT_EQ(view.get()->blocks[0], nullptr);
    // The leftover count is not zero, so the removal of "kept" did not close the directory. The
    // test empties it and closes the mapping for it, or TearDown would still find it.
    view.edit()->blockCount = 0;
    closeNamedMemory(view.get()->mapping);
}

// Listed addresses are read as blocks only with both markers, their own
// addresses in the header and a header's alignment; the others are passed over.
TEST_F(SharedDirectoryTest, ListedAddressesThatAreNoBlockArePassedOver) {
    void* real = add("wanted");
    // Has the markers and the wanted name, but null in self and data, so the addresses are what
    // must turn it down.
    ForgedBlock noSelf{};
    noSelf.header.firstMarker = kNamedBlockFirstMarker;
    noSelf.header.secondMarker = kNamedBlockSecondMarker;
    std::strcpy(noSelf.header.name, "wanted");
    ForeignBlock wrongData("wanted");
    // Here self is right and only the data address leads elsewhere, which separates the two
    // address checks.
    wrongData.header.data = real;
    alignas(16) unsigned char bytes[sizeof(ForeignBlock) + 1] = {};
    // The array starts on a multiple of 16, so the header belonging to this address would begin at
    // an odd one. The extra byte in the array keeps the whole range inside it.
    void* misaligned = bytes + sizeof(NamedBlockHeader) + 1;
    {
        DirectoryView view(name);
        SharedDirectory* d = view.edit();
        d->blocks[0] = nullptr;
        d->blocks[1] = noSelf.data;
        d->blocks[2] = wrongData.data;
        d->blocks[3] = misaligned;
        // The real block comes last, so the search has to pass all four others to reach it.
        d->blocks[4] = real;
        d->blockCount = 5;
    }
    EXPECT_EQ(find("wanted"), real);
    for (void* stray : {static_cast<void*>(noSelf.data), static_cast<void*>(wrongData.data), misaligned}) {
        EXPECT_EQ(adjustNamedBlockHold(stray, 1), 0);
        drop(stray);
    }
    EXPECT_EQ(noSelf.header.holds, 0);
    DirectoryView view(name);
    // Dropping the strays has not changed the list either: an address that is no block is not
    // unlisted.
    EXPECT_EQ(view.blocks(), (std::vector<void*>{nullptr, noSelf.data, wrongData.data, misaligned, real}));
    // Cuts the list back to the one real block, so that its removal is the last and closes the
    // directory.
    view.edit()->blockCount = 1;
    view.edit()->blocks[0] = real;
    drop(real);
}

// Another copy's block is found and held like one's own; its removal unlists
// it but leaves its memory to that copy.
TEST_F(SharedDirectoryTest, AnotherCopysBlockIsUnlistedButNotFreed) {
    ForeignBlock foreign("theirs");
    void* own = add("ours");
    {
        DirectoryView view(name);
        SharedDirectory* d = view.edit();
        // Moves the test's own block up one slot and puts the foreign one in front, as if that
        // copy had registered first.
        d->blocks[1] = d->blocks[0];
        d->blocks[0] = foreign.data;
        d->blockCount = 2;
    }
    EXPECT_EQ(find("theirs"), foreign.data);
    EXPECT_EQ(adjustNamedBlockHold(foreign.data, 2), 2);
    // Being listed and having valid markers do not make a block one's own; that depends on which
    // copy registered it.
    EXPECT_FALSE(ownsNamedBlock(foreign.data));
    EXPECT_TRUE(ownsNamedBlock(own));
    drop(foreign.data);
    EXPECT_EQ(find("theirs"), nullptr);
    EXPECT_EQ(foreign.header.firstMarker, kNamedBlockFirstMarker) << "left as it was";
    drop(own);
    // The block has been removed by now, so ownership ends with the removal.
    EXPECT_FALSE(ownsNamedBlock(own));
}

TEST_F(SharedDirectoryTest, HoldCountsStopAtTheEndsOfTheirRange) {
    void* block = add("held");
    // One below the end, adding 5 would overflow; the count stops at INT32_MAX and stays there
    // when more is added. The lower end is tested in the same way.
    namedBlockHeader(block)->holds = INT32_MAX - 1;
    EXPECT_EQ(adjustNamedBlockHold(block, +5), INT32_MAX);
    EXPECT_EQ(adjustNamedBlockHold(block, INT32_MAX), INT32_MAX);
    namedBlockHeader(block)->holds = INT32_MIN + 1;
    EXPECT_EQ(adjustNamedBlockHold(block, INT32_MIN), INT32_MIN);
    drop(block);
}

// The mapping handle in the directory's header is what removing the last
// block closes; one that is not open is ignored, and the directory stays.
TEST_F(SharedDirectoryTest, AMappingHandleThatIsNotOpenIsNotClosed) {
    void* block = add("last");
    // The address of a local variable serves as a handle value that surely names no open mapping.
    int notAHandle = 0;
    NamedMemoryHandle creator = nullptr;
    {
        DirectoryView view(name);
        // The true handle is read before it is overwritten, because the test needs it to close the
        // directory at the end.
        creator = view.get()->mapping;
        view.edit()->mapping = &notAHandle;
    }
    drop(block);
    EXPECT_TRUE(directoryExists(name)) << "its creator's handle is still open";
    closeNamedMemory(creator);
}

TEST_F(SharedDirectoryTest, RemovalUnlistsEveryListingOfTheBlock) {
    void* twice = add("twice");
    void* other = add("other");
    {
        DirectoryView view(name);
        // The list is now twice, other, twice. Taking out just the first match would leave an
        // address whose memory has been freed.
        view.edit()->blocks[2] = twice;
        view.edit()->blockCount = 3;
    }
    drop(twice);
    EXPECT_EQ(find("twice"), nullptr) << "no listing of freed memory is left";
    {
        DirectoryView view(name);
        EXPECT_EQ(view.blocks(), std::vector<void*>{other});
    }
    drop(other);
}

TEST_F(SharedDirectoryTest, TheRegistrationCounterWrapsAtItsEnd) {
    void* first = add("first");
    {
        DirectoryView view(name);
        // One more registration steps from INT32_MAX to INT32_MIN. A plain signed addition would
        // be undefined there, so the step has to be made in a way that wraps.
        view.edit()->registrations = INT32_MAX;
    }
    void* second = add("second");
    {
        DirectoryView view(name);
        EXPECT_EQ(view.get()->registrations, INT32_MIN);
    }
    drop(second);
    drop(first);
}
