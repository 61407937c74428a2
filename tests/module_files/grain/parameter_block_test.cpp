// The filter's settings through the module file's load and save callbacks,
// as a host saves and loads them with a scene: the defaults block and a
// block with every control changed, compared with blocks saved natively and
// kept beside this test, so both targets must write the same bytes and load
// each other's blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/image_filter.h"
#include "plughost/filter/filter_settings.h"
#include "plughost/host/host.h"
#include "plughost/services/memory_states.h"
#include "plughost/loading/module_file.h"

namespace {

// Drives the filter's load and save callbacks through in-memory states and compares the resulting
// blocks byte for byte with kept files. A block can travel in two forms, as one run of bytes or as
// separate lines, and the tests expect the same content from both. The test class opens a fresh
// copy of the module and creates one instance, on which the save and load helpers work. Messages
// gather in the shared host, so a test that counts them twice has to clear them in between.
constexpr int kBothModes[] = {kStateBinary, kStateLines};

// A file that can't be opened records a failure without stopping the test. The result is then an
// empty string, so the comparison that follows usually fails as well.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(GRAIN_FIXTURE_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Nothing is put between the lines. The result can equal a block saved as bytes only because each
// saved line already carries its own ending.
std::string joined(const std::vector<std::string>& lines) {
    std::string block;
    for (const std::string& line : lines) block += line;
    return block;
}

// Settings with every control away from its default, written loosely, as
// the reader allows: comments, blank lines, any order, no padding.
const std::vector<std::string> kEveryControlChanged = {
    "# every control changed",
    "BEGIN KESTOVAN_PLUGIN Speckora",
    "VERSION 1.0",
    "  BEGIN NUM CLIP_LEVEL",
    "  VALUE 240.5",
    "  END NUM CLIP_LEVEL",
    "  BEGIN RADIO APPLY",
    "   SELECTION 2",
    "  END RADIO APPLY",
    "",
    "  BEGIN NUM SCALE",
    "   LINEAR 0.5",
    "   ANIMATE LINEAR",
    "  VALUE 7.25",
    "  END NUM SCALE",
    "  BEGIN BUTTON ANIMATE",
    "   CHECKED NO",
    "   HIGHLIGHTED YES",
    "  END BUTTON ANIMATE",
    "  BEGIN NUM R_CONST",
    "  VALUE 12.5",
    "  END NUM R_CONST",
    "  BEGIN NUM R_PROP",
    "   ANIMATE RANDOM",
    "  VALUE 0.125",
    "   LOWRAND 0.01",
    "   HIGHRAND 0.2",
    "   RANDSEED 77",
    "  END NUM R_PROP",
    "  BEGIN NUM G_CONST",
    "   ANIMATE SEPARATION",
    "   REF1 @Null (1)@",
    "   REF2 @Camera@",
    "  END NUM G_CONST",
    "  BEGIN NUM G_PROP",
    "  VALUE 0.03",
    "  END NUM G_PROP",
    "  BEGIN NUM B_CONST",
    "   ANIMATE XPOS",
    "   REF1 @Light@",
    "  END NUM B_CONST",
    "  BEGIN NUM B_PROP",
    "  VALUE 0.333333",
    "  END NUM B_PROP",
    "  % white",
    "  BEGIN NUM W_CONST",
    "  VALUE 1.5",
    "  END NUM W_CONST",
    "  BEGIN NUM W_PROP",
    "  VALUE 0.05",
    "  END NUM W_PROP",
    "  BEGIN BUTTON CLIP",
    "   CHECKED YES",
    "   HIGHLIGHTED YES",
    "  END BUTTON CLIP",
    "  BEGIN NUM CLIP_SOFT",
    "  VALUE 180",
    "  END NUM CLIP_SOFT",
    "END KESTOVAN_PLUGIN Speckora",
};

// The host is declared before the module file, so it is built first and destroyed last. TearDown
// runs before either is destroyed, which lets the instance be released while the module is still
// open.
class FilterBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(file.openFreshCopy(plughost::modulePath("grain"))) << file.error();
        ASSERT_EQ(file.activate("ImageFilterHandler", "Speckora", 2, &handler), 0);
        const char* error = nullptr;
        instance = handler.create(&error);
        ASSERT_NE(instance, nullptr) << error;
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp, when there may be no instance to
        // destroy.
        if (instance) handler.destroy(instance);
    }

    // The block as the host receives it in either save mode.
    std::string save(int mode = kStateBinary) {
        plughost::MemorySaveState saver(mode);
        EXPECT_EQ(handler.save(instance, saver.state()), nullptr);
        return mode == kStateBinary ? saver.bytes() : joined(saver.lines());
    }
    // Both states are built from the same block, and the mode picks the one handed to the filter.
    // Line mode needs the block split first, while byte mode takes it whole.
    const char* load(const std::string& block, int mode) {
        plughost::MemoryLoadState lines(plughost::blockLines(block));
        plughost::MemoryLoadState bytes(plughost::MemoryLoadState::Bytes{block});
        return handler.load(instance, mode == kStateBinary ? bytes.state() : lines.state());
    }
    const char* loadLines(const std::vector<std::string>& lines) {
        plughost::MemoryLoadState state(lines);
        return handler.load(instance, state.state());
    }

    // Compares with a kept block; on a mismatch the block written is left
    // in the working folder for a look.
    void expectFixture(const std::string& block, const std::string& name) {
        const std::string kept = fixture(name);
        // A matching block returns here, so an .actual file is written just for a mismatch.
        if (block == kept) return;
        std::ofstream(name + ".actual", std::ios::binary) << block;
        ADD_FAILURE() << "the block differs from " << name << "; written to " << name << ".actual";
    }

    plughost::Host host;
    plughost::ModuleFile file;
    ImageFilterHandler handler{};
    void* instance = nullptr;
};

}  // namespace

// Both save modes are held to one file, so a difference between the modes shows up as a mismatch
// in at least one of them. The kept block must also have an even number of bytes.
TEST_F(FilterBlocks, NewInstanceSavesExactlyTheDefaultsInOrder) {
    for (int mode : kBothModes) expectFixture(save(mode), "default_settings.block");
    EXPECT_EQ(fixture("default_settings.block").size() % 2, 0u);
}

TEST_F(FilterBlocks, EveryControlChangedSavesTheKeptBlock) {
    // The loose text goes in as lines, but the save below uses byte mode. The kept block therefore
    // shows the filter's own order and spelling, not those of the text loaded.
    ASSERT_EQ(loadLines(kEveryControlChanged), nullptr);
    expectFixture(save(), "every_control_changed.block");
    EXPECT_TRUE(host.messages.messages().empty());
    EXPECT_EQ(handler.flags(instance), 1u);  // apply only to flagged surfaces
}

TEST_F(FilterBlocks, SaveLoadSaveGivesIdenticalBytes) {
    for (const char* name : {"default_settings.block", "every_control_changed.block"}) {
        const std::string kept = fixture(name);
        for (int mode : kBothModes) {
            void* other = nullptr;
            const char* error = nullptr;
            // The helpers work on the instance member, so the one from SetUp is set aside while a
            // new one takes its place. Each of the four runs, two blocks in two modes, thus starts
            // from the defaults, and a setting that failed to load can't be hidden by a value left
            // from the run before. The first instance is put back afterwards for TearDown.
            std::swap(instance, other);
            instance = handler.create(&error);
            ASSERT_NE(instance, nullptr) << error;
            EXPECT_EQ(load(kept, mode), nullptr) << name;
            EXPECT_EQ(save(), kept) << name << (mode == kStateBinary ? ", byte mode" : ", line mode");
            handler.destroy(instance);
            instance = other;
        }
    }
}

TEST_F(FilterBlocks, FailuresAreReportedThroughTheHostsMessages) {
    EXPECT_STREQ(loadLines({"", "BEGIN KESTOVAN_PLUGIN Grainy"}), "Wrong plugin data on Load!");
    ASSERT_EQ(host.messages.messages().size(), 1u);
    const plughost::Message& error = host.messages.messages()[0];
    EXPECT_EQ(error.kind, plughost::MessageKind::Error);
    EXPECT_EQ(error.line1, "Wrong plugin data on Load!");
    EXPECT_EQ(error.line2, "Line 3: BEGIN KESTOVAN_PLUGIN Grainy");

    // Without this the error above would still be in the list and the count below would be 2.
    host.messages.clear();
    // A block with no VERSION line still loads, as the null result shows, but it leaves a warning.
    EXPECT_EQ(loadLines({"BEGIN KESTOVAN_PLUGIN Speckora", "END KESTOVAN_PLUGIN Speckora"}), nullptr);
    ASSERT_EQ(host.messages.messages().size(), 1u);
    EXPECT_EQ(host.messages.messages()[0].kind, plughost::MessageKind::Warning);
    EXPECT_EQ(host.messages.messages()[0].line1, "You're running version 1.00 of the Speckora plugin.");
}

TEST_F(FilterBlocks, TheStandInHostsSettingsBlocksLoad) {
    std::vector<plughost::FilterSetting> settings;
    // The stand-in host learns the controls and their kinds from what a fresh instance saves.
    const std::vector<plughost::FilterControl> controls = plughost::savedControls(handler, instance);
    ASSERT_EQ(controls.size(), 14u);
    for (const char* text : {"APPLY=5", "SCALE=3.5", "ANIMATE=NO", "CLIP=YES", "CLIP_LEVEL=251"}) {
        plughost::FilterSetting setting;
        std::string error;
        ASSERT_TRUE(plughost::parseFilterSetting(text, controls, setting, error)) << error;
        settings.push_back(setting);
    }
    const std::string block = plughost::filterSettingsBlock(settings);
    EXPECT_EQ(block.size() % 2, 0u);
    for (int mode : kBothModes) {
        EXPECT_EQ(load(block, mode), nullptr);
        const std::string saved = save();
        for (const char* line :
             {"   SELECTION 5", "  VALUE 3.500000", "   HIGHLIGHTED NO", "   CHECKED YES", "  VALUE 251.000000"})
            EXPECT_NE(saved.find(std::string(line) + '\0'), std::string::npos) << line;
        EXPECT_STREQ(handler.description(instance), "Degrain Image");
    }
    EXPECT_TRUE(host.messages.messages().empty());
}

// Any double a block, the tool or the panel can put into a number saves into
// lines the module reads whole, and reads back to the same double (or, below
// the six decimals, to what the panel shows); a value whose "%lf" line fits
// keeps exactly those bytes.
TEST_F(FilterBlocks, EveryDoubleSavesIntoABlockThatLoadsBackToIt) {
    constexpr int kLongestLine = 254;
    const auto percentF = [](const char* text) {
        char out[400];
        std::snprintf(out, sizeof out, "%lf", std::strtod(text, nullptr));
        return std::string(out);
    };
    struct Case {
        const char* value;  // as a loaded block gives it
        std::string saved;  // the token written back
    } const cases[] = {
        {"0.5", "0.500000"},
        {"-0", "-0.000000"},
        {"1e234", percentF("1e234")},  // the largest power of ten whose "%lf" lines all fit
        {"1e240", "1e+240"},
        {"1e300", "1e+300"},
        {"-2.5e300", "-2.5e+300"},
        {"1.7976931348623157e308", "1.7976931348623157e+308"},
        {"-1.7976931348623157e308", "-1.7976931348623157e+308"},
        {"1e-300", "0.000000"},
        {"4.9406564584124654e-324", "0.000000"},  // the smallest denormal
        {"inf", "inf"},
        {"-inf", "-inf"},
        {"nan", "nan"},
    };
    // The number lines: VALUE, LOWRAND and HIGHRAND of a random number,
    // VALUE and LINEAR of a linear one.
    const auto blockWith = [](const char* value) {
        const std::string v = value;
        std::string block;
        for (const std::string& line : std::vector<std::string>{
                 "BEGIN KESTOVAN_PLUGIN Speckora",
                 "VERSION 1.0",
                 "  BEGIN NUM SCALE",
                 "   ANIMATE RANDOM",
                 "  VALUE " + v,
                 "   LOWRAND " + v,
                 "   HIGHRAND " + v,
                 "  END NUM SCALE",
                 "  BEGIN NUM CLIP_SOFT",
                 "   ANIMATE LINEAR",
                 "  VALUE " + v,
                 "   LINEAR " + v,
                 "  END NUM CLIP_SOFT",
                 "END KESTOVAN_PLUGIN Speckora",
             })
            block += line + '\0';
        return block;
    };
    for (const Case& c : cases) {
        for (int mode : kBothModes) {
            SCOPED_TRACE(std::string(c.value) + (mode == kStateBinary ? ", byte mode" : ", line mode"));
            ASSERT_EQ(load(blockWith(c.value), mode), nullptr);
            const std::string first = save();
            for (size_t at = 0, end; (end = first.find('\0', at)) != std::string::npos; at = end + 1) {
                EXPECT_LE(end - at, static_cast<size_t>(kLongestLine)) << first.substr(at, 40);
            }
            int numberLines = 0;
            for (const char* name : {"SCALE", "CLIP_SOFT"}) {
                const size_t begin = first.find(std::string("BEGIN NUM ") + name);
                const std::string sub = first.substr(begin, first.find(std::string("END NUM ") + name) - begin);
                for (const char* keyword : {"  VALUE ", "   LOWRAND ", "   HIGHRAND ", "   LINEAR "}) {
                    const size_t at = sub.find(keyword);
                    if (at == std::string::npos) continue;
                    EXPECT_EQ(std::string(sub.c_str() + at + std::strlen(keyword)), c.saved) << name << keyword;
                    ++numberLines;
                }
            }
            EXPECT_EQ(numberLines, 5);
            ASSERT_EQ(load(first, mode), nullptr);
            EXPECT_EQ(save(), first);
            const double back = std::strtod(c.saved.c_str(), nullptr);
            const double wanted = std::strtod(c.value, nullptr);
            if (std::fabs(wanted) >= 1e-6) {
                EXPECT_EQ(back, wanted);
            }
            EXPECT_EQ(std::signbit(back), std::signbit(wanted));
        }
    }
    EXPECT_TRUE(host.messages.messages().empty());
}
