// speckora.so inside Debian's ffmpeg, melt and gst-launch-1.0, held byte for
// byte to plughost grain on the same image sequence (numbered from 1, at 25
// frames a second), at a width that is a multiple of 32 (ffmpeg hands over
// the time) and one that is not (ffmpeg loses it: the frames are counted).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>

#include "tests/frei0r/host_programs.h"

namespace {

using frei0r_test::HostParameters;
using frei0r_test::HostProgram;
using frei0r_test::SequenceFolder;

constexpr int kFrames = 4;
constexpr int kHeight = 40;
// 64: a multiple of 32. 80: a multiple of 16 but not of 32. (Debian's
// ffmpeg 5.1 hands frei0r filters frames of other widths with padded rows.)
constexpr int kWidths[] = {64, 80};
constexpr HostProgram kHosts[] = {HostProgram::Ffmpeg, HostProgram::Melt, HostProgram::Gstreamer};

struct SettingsCase {
    const char* name;
    std::string plughost;
    HostParameters host;
};

void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

// W_CONST 6 is 6 / 255 = 0.0235294 in 0 to 1; SCALE 3 is (3 - 1) / 99 = 0.0202:
// both land on the panel's step, so they give exactly 6 and 3.
const SettingsCase kSettingsCases[] = {
    {"defaults", "", {"", "", ""}},
    {"preset", "--settings '" PRESET_DIR "/16mm.grain'", {"16mm", "settings=16mm", "settings=16mm"}},
    {"scale", "--set SCALE=3", {"|25|1|auto|0|0.2|0.0202", "SCALE=0.0202", "scale=0.0202"}},
    {"white_and_clip",
     "--set W_CONST=6 --set CLIP=YES",
     {"|25|1|auto|0|0.2|0.0101010101|y|0.0156862745|0.02|0.0156862745|0.02|0.0156862745|0.02|0.0235294|0|y",
      "W_CONST=0.0235294 CLIP=1", "w-const=0.0235294 clip=true"}},
};

#define SKIP_WHERE_THE_HOST_CANNOT_RUN(host) \
    if (!frei0r_test::hostRunsHere(host))    \
    GTEST_SKIP() << frei0r_test::hostName(host) << " hangs with the sanitizers' runtime loaded"

// Every frame's RGB, the host's against plughost's.
void expectSameFrames(const SequenceFolder& folder, const std::string& ours, const std::string& theirs) {
    for (int i = 1; i <= folder.frames(); ++i) {
        plughost::Image expected = folder.frame(ours, i), got = folder.frame(theirs, i);
        ASSERT_EQ(got.width, expected.width) << "frame " << i;
        ASSERT_EQ(got.height, expected.height) << "frame " << i;
        EXPECT_TRUE(got.pixels == expected.pixels) << "frame " << i << " differs from plughost's";
    }
}

class HostAgainstPlughost : public ::testing::TestWithParam<std::tuple<HostProgram, int, SettingsCase>> {};

TEST_P(HostAgainstPlughost, GivesPlughostsFramesByteForByte) {
    const auto& [host, width, settings] = GetParam();
    SKIP_WHERE_THE_HOST_CANNOT_RUN(host);
    SequenceFolder folder(width, kHeight, kFrames);
    frei0r_test::ProgramRun ours = folder.plughost("p_%04d.png", settings.plughost);
    ASSERT_EQ(ours.exitCode, 0) << ours.err;
    frei0r_test::ProgramRun theirs = folder.host(host, settings.host, "h_%04d.png");
    ASSERT_EQ(theirs.exitCode, 0) << theirs.err;
    expectSameFrames(folder, "p_%04d.png", "h_%04d.png");
}

INSTANTIATE_TEST_SUITE_P(Hosts, HostAgainstPlughost,
                         ::testing::Combine(::testing::ValuesIn(kHosts), ::testing::ValuesIn(kWidths),
                                            ::testing::ValuesIn(kSettingsCases)),
                         [](const auto& info) {
                             std::string host = frei0r_test::hostName(std::get<0>(info.param));
                             for (char& c : host)
                                 if (c == '-' || c == '.') c = '_';
                             return host + "_" + std::to_string(std::get<1>(info.param)) + "_" +
                                    std::get<2>(info.param).name;
                         });

// A number outside frei0r's 0 to 1 is taken at the nearer end, with a
// warning. (GStreamer refuses it before the plug-in sees it.)
TEST(HostParameterOutOfRange, IsTakenAtTheEndOfTheRangeWithAWarning) {
    for (HostProgram host : {HostProgram::Ffmpeg, HostProgram::Melt}) {
        SCOPED_TRACE(frei0r_test::hostName(host));
        if (!frei0r_test::hostRunsHere(host)) continue;
        SequenceFolder folder(64, kHeight, 2);
        ASSERT_EQ(folder.plughost("p_%04d.png", "--set SCALE=100").exitCode, 0);
        frei0r_test::ProgramRun run = folder.host(host, {"|25|1|auto|0|0.2|1.5", "SCALE=1.5", ""}, "h_%04d.png");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("speckora: SCALE 1.5 is outside frei0r's 0 to 1; 1 is used"), std::string::npos)
            << run.err;
        expectSameFrames(folder, "p_%04d.png", "h_%04d.png");
    }
}

struct BadSettingsCase {
    const char* name;
    const char* file;
    const char* message;
};

void PrintTo(const BadSettingsCase& c, std::ostream* os) { *os << c.name; }

const BadSettingsCase kBadSettings[] = {
    {"missing", "no-such-settings.grain", "speckora: cannot read no-such-settings.grain"},
    {"rejected", REJECTED_SETTINGS, "rejected: Wrong END name on load!"},
};

class HostBadSettings : public ::testing::TestWithParam<std::tuple<HostProgram, BadSettingsCase>> {};

// A clear message on standard error; every frame passes through unchanged.
TEST_P(HostBadSettings, PassFramesThroughWithAMessage) {
    const auto& [host, bad] = GetParam();
    SKIP_WHERE_THE_HOST_CANNOT_RUN(host);
    SequenceFolder folder(80, kHeight, 3);
    const std::string file = bad.file;
    frei0r_test::ProgramRun run = folder.host(host, {file, "'settings=" + file + "'", "'settings=" + file + "'"},
                                              "h_%04d.png");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(bad.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("frames pass through unchanged"), std::string::npos) << run.err;
    expectSameFrames(folder, "in_%04d.png", "h_%04d.png");
}

INSTANTIATE_TEST_SUITE_P(Hosts, HostBadSettings,
                         ::testing::Combine(::testing::ValuesIn(kHosts), ::testing::ValuesIn(kBadSettings)),
                         [](const auto& info) {
                             std::string host = frei0r_test::hostName(std::get<0>(info.param));
                             for (char& c : host)
                                 if (c == '-' || c == '.') c = '_';
                             return host + "_" + std::get<1>(info.param).name;
                         });

// SCALE meant at 80 rows, on frames 40 rows high: the host's parameter
// (80 / 4320 of frei0r's range) and plughost's option agree, and the grain
// is that of SCALE 2 x 40 / 80, half as large.
TEST(HostReferenceHeight, ScalesTheGrainAsPlughostDoes) {
    SequenceFolder folder(64, kHeight, 2);
    ASSERT_EQ(folder.plughost("p_%04d.png", "--reference-height 80").exitCode, 0);
    ASSERT_EQ(folder.plughost("s_%04d.png", "--set SCALE=1").exitCode, 0);
    expectSameFrames(folder, "p_%04d.png", "s_%04d.png");
    for (HostProgram host : {HostProgram::Melt, HostProgram::Gstreamer}) {
        SCOPED_TRACE(frei0r_test::hostName(host));
        if (!frei0r_test::hostRunsHere(host)) continue;
        frei0r_test::ProgramRun run = folder.host(
            host, {"", "reference_height=0.0185185", "reference-height=0.0185185"}, "h_%04d.png");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        expectSameFrames(folder, "p_%04d.png", "h_%04d.png");
    }
}

}  // namespace

namespace {

// RGBA in and out: apply mode 0 weighs the grain by the host's alpha, and
// the alpha comes back as it went in.
TEST(HostAlpha, ApplyModeZeroReadsTheHostsAlpha) {
    SequenceFolder folder(64, kHeight, 3, true);
    ASSERT_EQ(folder.plughost("p_%04d.png", "--set APPLY=0").exitCode, 0);
    for (HostProgram host : kHosts) {
        SCOPED_TRACE(frei0r_test::hostName(host));
        if (!frei0r_test::hostRunsHere(host)) continue;
        frei0r_test::ProgramRun run = folder.host(host, {"|25|1|auto|0|0", "APPLY=0", "apply=0"}, "h_%04d.png");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        expectSameFrames(folder, "p_%04d.png", "h_%04d.png");
    }
}

// A clip at 30 frames a second with fps set to it: every frame gets its own
// number, as plughost's --fps 30 gives them. (At the default 25, five of
// every 30 frames would share a number with the frame before.)
TEST(HostFrameRate, SetToTheClipsGivesEveryFrameItsOwnNumber) {
    SequenceFolder folder(64, kHeight, kFrames, false, 30);
    ASSERT_EQ(folder.plughost("p_%04d.png", "").exitCode, 0);
    for (HostProgram host : kHosts) {
        SCOPED_TRACE(frei0r_test::hostName(host));
        if (!frei0r_test::hostRunsHere(host)) continue;
        frei0r_test::ProgramRun run = folder.host(host, {"|30", "fps=30", "fps=30"}, "h_%04d.png");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        expectSameFrames(folder, "p_%04d.png", "h_%04d.png");
    }
}

// The option keeps the settings it is given: what --write-settings saves is
// SCALE as set, not as scaled for the frames; a height that is none is refused.
TEST(PlughostReferenceHeight, SavesScaleAsGivenAndRefusesNoHeight) {
    SequenceFolder folder(64, kHeight, 1);
    ASSERT_EQ(folder.plughost("p_%04d.png", "--reference-height 80 --set SCALE=3 --write-settings s.grain").exitCode,
              0);
    std::ifstream file(folder.path("s.grain"), std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t scale = saved.find("BEGIN NUM SCALE");
    ASSERT_NE(scale, std::string::npos);
    EXPECT_EQ(saved.find("VALUE ", scale), saved.find("VALUE 3.000000", scale));
    for (const char* bad : {"0", "-5", "1.5", "x"}) {
        frei0r_test::ProgramRun run = folder.plughost("r_%04d.png", std::string("--reference-height ") + bad);
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.err.find("--reference-height wants a whole number of rows above 0"), std::string::npos)
            << run.err;
    }
}

}  // namespace
