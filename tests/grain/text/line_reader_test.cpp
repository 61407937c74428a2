// The physical lines the block reader gets from hosts of both modes, the
// well-behaved and the misbehaving.
#include "tests/grain/settings/block_fixture.h"

#include <climits>
#include <cstring>
#include <functional>
#include <memory>

#include "grain/text/block_messages.h"
#include "grain/text/line_reader.h"
#include "grain/kinds/panel_radio.h"
#include "grain/settings/parameter_block_reader.h"
#include "plughost/services/memory_states.h"

using namespace block_testing;

namespace {

// Drives the parameter block loader with host load states in line mode and byte mode and judges
// the line reading by its effects. The base text is a six-line block that sets the radio selection
// to 2, and the tests lengthen a line of it, change its line ends or let a script answer the
// reads. A null message together with the expected selection shows that the lines arrived whole;
// otherwise the returned message, and in some tests the report, shows where reading stopped.
const std::vector<std::string> kSelectionTwo = {
    "BEGIN KESTOVAN_PLUGIN Speckora", "VERSION 1.000000", "  BEGIN RADIO APPLY", "   SELECTION 2", "  END RADIO APPLY",
    "END KESTOVAN_PLUGIN Speckora"};

class LineReader : public BlockTest {
protected:
    // Loads through a line-mode host whose read is the script.
    const char* loadScripted(std::function<int(char*, int)> read) {
        plughost::MemoryLoadState state(std::vector<std::string>{});
        state.script(std::move(read));
        // The state dies on return, so the message handed back must not point into it.
        return loadParameterBlockWithReport(&instance, state.state(), host.messages());
    }
};

// A host handing over the lines one per read, in its own way.
std::function<int(char*, int)> handOver(std::vector<std::string> lines,
                                        std::function<int(const std::string&, char*, int)> copy) {
    // The position is shared because copying a std::function copies its closure: with a plain
    // counter a copy would start again at the first line.
    auto next = std::make_shared<size_t>(0);
    return [lines = std::move(lines), copy = std::move(copy), next](char* buf, int len) {
        // Once the lines are used up the host answers -1, which the reader takes as the end of the
        // data.
        if (*next >= lines.size()) return -1;
        return copy(lines[(*next)++], buf, len);
    };
}

}  // namespace

TEST_F(LineReader, MisbehavingLineHostsStillDeliverTheirLines) {
    using Copy = std::function<int(const std::string&, char*, int)>;
    // With "INT_MAX" neither the count nor a terminator marks the end of the text, so the reader
    // can find it only if the buffer beyond the copied characters already holds zeros.
    const std::pair<const char*, Copy> hosts[] = {
        {"no terminator",
         [](const std::string& line, char* buf, int) {
             std::memcpy(buf, line.data(), line.size());
             return static_cast<int>(line.size());
         }},
        {"counts beyond the request",
         [](const std::string& line, char* buf, int len) {
             std::memcpy(buf, line.c_str(), line.size() + 1);
             return len * 40 + 1;
         }},
        {"count 0 for every line",
         [](const std::string& line, char* buf, int) {
             std::memcpy(buf, line.c_str(), line.size() + 1);
             // Zero is not an end of data in line mode; only the text counts here.
             return 0;
         }},
        {"INT_MAX",
         [](const std::string& line, char* buf, int) {
             std::memcpy(buf, line.data(), line.size());
             return INT_MAX;
         }},
    };
    for (const auto& [what, copy] : hosts) {
        // Reset, so that a 2 left by the previous host cannot pass for this one's result.
        apply->selection = 0;
        // Long lines first: the shorter ones after them must not take over their ends.
        std::vector<std::string> lines = kSelectionTwo;
        std::string comment(202, '-');
        comment[0] = '#';
        // The 202 characters go in just before "  BEGIN RADIO APPLY", which has 19: a buffer kept
        // from the read before would append dashes from position 19 on.
        lines.insert(lines.begin() + 2, comment);
        EXPECT_EQ(loadScripted(handOver(lines, copy)), nullptr) << what;
        EXPECT_EQ(apply->selection, 2) << what;
    }
}

TEST_F(LineReader, LineHostFillingTheWholeBufferGetsItsTextCut) {
    int asked = 0;
    EXPECT_STREQ(loadScripted([&](char* buf, int len) {
                     asked = len;
                     std::memset(buf, 'x', static_cast<size_t>(len));
                     return 100000;
                 }),
                 kNoBegin);
    EXPECT_EQ(asked, kBlockLineSize - 1);
    // All 255 bytes asked for hold an x, so the terminator must sit in the one byte the host was
    // not offered.
    EXPECT_EQ(std::strlen(lastLineRead()), static_cast<size_t>(kBlockLineSize - 1));
    EXPECT_EQ(reported(), std::string(kNoBegin) + " | " + ("Line 2: " + std::string(255, 'x')).substr(0, 63));
}

TEST_F(LineReader, AnyNegativeCountEndsTheData) {
    for (int end : {-1, -2, -1000, INT_MIN}) {
        EXPECT_STREQ(loadScripted(handOver({"BEGIN KESTOVAN_PLUGIN Speckora"},
                                           [&](const std::string&, char*, int) { return end; })),
                     kNoLineOfData)
            << end;
        EXPECT_EQ(reported(), std::string(kNoLineOfData) + " | Line 2: ") << end;
    }
}

TEST_F(LineReader, ByteModeEndsLinesAtNewlinesAndZeroBytes) {
    std::string mixed;
    for (size_t i = 0; i < kSelectionTwo.size(); ++i) {
        mixed += kSelectionTwo[i];
        mixed += i % 2 ? '\n' : '\0';
    }
    EXPECT_EQ(load(mixed, kStateBinary), nullptr);
    EXPECT_EQ(apply->selection, 2);
    // The last line needs its end: data that stops inside it has no such line.
    mixed.pop_back();
    EXPECT_STREQ(load(mixed, kStateBinary), kNoLineOfData);
}

TEST_F(LineReader, ByteModeLinesHoldAtMost254Characters) {
    // One character too many ends the load in byte mode, whereas line mode accepts 255.
    for (size_t length : {254u, 255u}) {
        apply->selection = 0;
        std::vector<std::string> lines = kSelectionTwo;
        std::string comment(length, '-');
        comment[0] = '#';
        lines.insert(lines.begin() + 1, comment);
        const char* message = loadWithReport(blockOf(lines), kStateBinary);
        if (length == 254) {
            EXPECT_EQ(message, nullptr);
            EXPECT_EQ(apply->selection, 2);
        } else {
            EXPECT_STREQ(message, kNoLineOfData);
            EXPECT_EQ(reported(), std::string(kNoLineOfData) + " | Line 3: ");
        }
    }
}

TEST_F(LineReader, ByteHostsAnsweringOtherThanOneByteEndTheData) {
    for (int answer : {0, 2, 255, -1}) {
        plughost::MemoryLoadState state(plughost::MemoryLoadState::Bytes{std::string(kSelectionTwo[0]) + '\0'});
        state.script([&](char* buf, int len) {
            EXPECT_EQ(len, 1);
            buf[0] = 'B';
            return answer;
        });
        EXPECT_STREQ(loadParameterBlock(&instance, state.state(), nullptr), kNoLineOfData) << answer;
        // The first wrong answer stops the reading; there is no second try.
        EXPECT_EQ(state.readCount(), 1u);
    }
}

TEST_F(LineReader, StatesOfOtherModesOrWithoutReadGiveNoLine) {
    for (int mode : {2, -1, 100}) {
        plughost::MemoryLoadState state(kSelectionTwo, mode);
        EXPECT_STREQ(loadParameterBlock(&instance, state.state(), nullptr), kNoLineOfData) << mode;
        // The mode is looked at before the read function is called.
        EXPECT_EQ(state.readCount(), 0u) << mode;
    }
    const LoadState noRead{kStateLines, nullptr, nullptr};
    EXPECT_STREQ(loadParameterBlock(&instance, &noRead, nullptr), kNoLineOfData);
    EXPECT_STREQ(loadParameterBlock(&instance, nullptr, nullptr), kNoLineOfData);
}

TEST_F(LineReader, LongLinesInLineModeArriveCut) {
    // The stand-in host cuts a line to the 254 characters that fit with the
    // terminator into the 255 bytes asked for.
    std::vector<std::string> lines = kSelectionTwo;
    // "junk" starts at character 314, behind the cut at 254, so just the number and 240 spaces
    // arrive.
    lines[3] = "   SELECTION 3" + std::string(300, ' ') + "junk";
    EXPECT_EQ(load(blockOf(lines), kStateLines), nullptr);
    EXPECT_EQ(apply->selection, 3);
}
