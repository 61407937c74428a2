// The memory reader and writer that parameter files pass through.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "grain/settings/transfer_buffer.h"
#include "tests/support/failing_allocation.h"

namespace {

// The result and the text of one read are compared together, so a returned length that disagrees
// with the terminated text is caught.
struct Piece {
    int result;
    std::string text;
};

class TransferBufferTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(allocateTransferBuffer(buffer)); }
    void TearDown() override { releaseTransferBuffer(buffer); }

    // Puts data at the front of the buffer and rewinds the position to 0. The copy has no bound of
    // its own, so data must fit the buffer.
    void fill(const std::string& data) {
        std::memcpy(buffer.bytes, data.data(), data.size());
        buffer.length = static_cast<int32_t>(data.size());
        buffer.position = 0;
    }

    // Every read until the end, each into a poisoned destination whose bytes
    // beyond count + 1 must stay untouched.
    std::vector<Piece> readAll(int count) {
        std::vector<Piece> pieces;
        // Keeps a reader that never returns a negative result from looping for ever; after 1000
        // pieces the caller's comparison fails instead.
        for (int guard = 0; guard < 1000; ++guard) {
            // Room for count characters, the terminating null and 8 guard bytes: count 2 gives 11
            // bytes, of which indexes 3 to 10 must still hold 0x55 after the read.
            std::vector<char> destination(static_cast<size_t>(count) + 1 + 8, '\x55');
            const int result = readTransferLine(&buffer, destination.data(), count);
            for (size_t i = static_cast<size_t>(count) + 1; i < destination.size(); ++i)
                EXPECT_EQ(destination[i], '\x55') << "written beyond the destination";
            if (result < 0) break;
            pieces.push_back({result, std::string(destination.data())});
        }
        return pieces;
    }

    TransferBuffer buffer{};
};

bool operator==(const Piece& a, const Piece& b) { return a.result == b.result && a.text == b.text; }
std::ostream& operator<<(std::ostream& out, const Piece& p) { return out << p.result << " '" << p.text << "'"; }

}  // namespace

TEST_F(TransferBufferTest, ReaderHandsOverOneLinePerCallAndLongLinesInPieces) {
    using std::string_literals::operator""s;
    struct Case {
        std::string data;
        int count;
        std::vector<Piece> pieces;
    };
    // The s literals keep embedded nulls, which end the lines. With count 2, "ABCD" and its null
    // fill two pieces while the null is still unread, so a third, empty piece ends the line; "ABC"
    // without a null stops after C because the data is used up.
    const Case cases[] = {
        {"AB\0CD\0"s, 255, {{2, "AB"}, {2, "CD"}}},
        {"\0\0"s, 255, {{0, ""}, {0, ""}}},
        {"A\nB\0"s, 255, {{3, "A\nB"}}},  // a newline is an ordinary character
        {"ABCDE\0"s, 2, {{2, "AB"}, {2, "CD"}, {1, "E"}}},
        {"ABCD\0"s, 2, {{2, "AB"}, {2, "CD"}, {0, ""}}},
        {"AB"s, 255, {{2, "AB"}}},  // the data's end ends its last line
        {"ABC"s, 2, {{2, "AB"}, {1, "C"}}},
        {""s, 255, {}},
    };
    for (const Case& c : cases) {
        fill(c.data);
        EXPECT_EQ(readAll(c.count), c.pieces) << c.data.size() << " bytes, count " << c.count;
    }
}

TEST_F(TransferBufferTest, ReaderStopsAtTheEndOfAFullBuffer) {
    std::memset(buffer.bytes, 'x', kTransferBufferSize);
    buffer.length = kTransferBufferSize;
    const std::vector<Piece> pieces = readAll(255);
    // Adding 254 before dividing rounds up: 1000 bytes, for example, would take 4 reads, the last
    // of 235. The buffer holds no null, so its length alone must stop the reader.
    ASSERT_EQ(pieces.size(), (kTransferBufferSize + 254) / 255u);
    EXPECT_EQ(pieces.back().result, kTransferBufferSize % 255);
    EXPECT_EQ(buffer.position, kTransferBufferSize);
}

TEST_F(TransferBufferTest, WriterAppendsAndDropsWhatDoesNotFit) {
    writeTransferBytes(&buffer, "AB\0", 3);
    writeTransferBytes(&buffer, "CD", 2);
    writeTransferBytes(&buffer, "ignored", 0);
    writeTransferBytes(&buffer, "ignored", -5);
    EXPECT_EQ(std::string(buffer.bytes, static_cast<size_t>(buffer.length)), std::string("AB\0CD", 5));

    // 5 bytes are in already, so this filler leaves 2 free. "12345" is cut to "12" and "more" adds
    // nothing.
    const std::string filler(kTransferBufferSize - 7, '-');
    writeTransferBytes(&buffer, filler.data(), static_cast<int>(filler.size()));
    writeTransferBytes(&buffer, "12345", 5);  // two of these fit
    writeTransferBytes(&buffer, "more", 4);
    EXPECT_EQ(buffer.length, kTransferBufferSize);
    EXPECT_EQ(std::string(buffer.bytes + kTransferBufferSize - 3, 3), "-12");
}

TEST(TransferBufferAllocation, ExhaustedMemoryGivesNoBuffer) {
    failing_allocation::reset();
    const long blocks = failing_allocation::liveBlocks();
    failing_allocation::failCall(1);
    TransferBuffer buffer{};
    EXPECT_FALSE(allocateTransferBuffer(buffer));
    EXPECT_EQ(buffer.bytes, nullptr);
    // Releasing must cope with the null pointer that the failed allocation left.
    releaseTransferBuffer(buffer);
    EXPECT_EQ(failing_allocation::liveBlocks(), blocks);
}
