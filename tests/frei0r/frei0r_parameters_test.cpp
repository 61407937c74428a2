// The plug-in's parameters as frei0r hosts hand them over, and the frame
// number a host's time gives.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "frei0r/frei0r_parameters.h"
#include "frei0r/host_time.h"
#include "plughost/embedded/frame_number.h"

namespace {

using speckora_frei0r::ParameterValues;

// Looks a parameter up by name so that the tests do not depend on the order of the plug-in's list.
// ADD_FAILURE does not end the test, hence the -1 after it.
int indexOf(const std::string& name) {
    for (int i = 0; i < speckora_frei0r::parameterCount(); ++i)
        if (name == speckora_frei0r::parameterInfo(i)->name) return i;
    ADD_FAILURE() << "no parameter " << name;
    return -1;
}

// Hands the number over by address, as frei0r does. The warning is replaced on each call, so a
// caller sees only what this call said, and an empty string if it said nothing.
void setNumber(ParameterValues& values, const std::string& name, double v, std::string* warning = nullptr) {
    std::string said;
    speckora_frei0r::setParameter(values, indexOf(name), &v, said);
    if (warning) *warning = said;
}

void setText(ParameterValues& values, const std::string& name, const char* text) {
    std::string said;
    // For a text, frei0r passes the address of the char pointer, not the pointer itself.
    speckora_frei0r::setParameter(values, indexOf(name), &text, said);
}

// Joins the settings as "NAME=value " with a blank after each one, the last included, which is why
// the expected strings end in a blank. An empty result means that no setting is overridden.
std::string setsOf(const ParameterValues& values) {
    std::string text;
    for (const plughost::FilterSetting& set : speckora_frei0r::embeddedSettings(values).sets)
        text += set.name + "=" + set.value + " ";
    return text;
}

TEST(Frei0rParameters, DefaultsHandBackTheFiltersDefaultsAndSetNothing) {
    ParameterValues values = speckora_frei0r::defaultValues();
    // What GStreamer and MLT do: read every default, then set it again.
    for (int i = 0; i < speckora_frei0r::parameterCount(); ++i) {
        double number = 0;
        const char* text = nullptr;
        // The pointer must match the parameter's type: type 4 reads and writes a char pointer, the
        // others here a double.
        void* param = speckora_frei0r::parameterInfo(i)->type == 4 ? static_cast<void*>(&text) : &number;
        speckora_frei0r::getParameter(values, i, param);
        std::string warning;
        speckora_frei0r::setParameter(values, i, param, warning);
        EXPECT_EQ(warning, "") << speckora_frei0r::parameterInfo(i)->name;
    }
    // A default that changed on its way out and back would show up here as a setting, and would
    // then override the settings file in hosts that set every parameter.
    EXPECT_EQ(setsOf(values), "");
    EXPECT_EQ(speckora_frei0r::embeddedSettings(values).referenceHeight, 0);
}

struct MappingCase {
    const char* name;
    // In frei0r's 0 to 1. SCALE runs from 1 to 100, so 0.0202 gives 1 + 0.0202 x 99 = 2.9998,
    // which lands on 3.00, and 1.0 / 99 gives the default 2. APPLY has steps 0 to 5, so 0.61 gives
    // 3.05 and lands on 3. For a switch, 0.5 is already YES and 0.49 is NO.
    double v;
    const char* sets;  // what the filter is handed
};

// Each number lands on its panel step; a value at the default sets nothing,
// so the settings file's value stands.
const MappingCase kMappings[] = {
    {"SCALE", 0.0202, "SCALE=3.00 "},
    {"SCALE", 1, "SCALE=100.00 "},
    {"SCALE", 1.0 / 99, ""},
    {"APPLY", 1, "APPLY=5 "},
    {"APPLY", 0.2, ""},
    {"APPLY", 0.61, "APPLY=3 "},
    {"ANIMATE", 0.49, "ANIMATE=NO "},
    {"CLIP", 0.5, "CLIP=YES "},
    {"W_CONST", 0.0235294, "W_CONST=6.00 "},
    {"W_PROP", 0.05, "W_PROP=0.0500 "},
    {"CLIP_LEVEL", 0.5, "CLIP_LEVEL=128 "},
    {"CLIP_SOFT", 200.0 / 256, ""},
};

TEST(Frei0rParameters, MapZeroToOneOntoEachSettingsRange) {
    for (const MappingCase& c : kMappings) {
        // Starts each case from the defaults, so the full comparison below also shows that no
        // other setting was touched.
        ParameterValues values = speckora_frei0r::defaultValues();
        setNumber(values, c.name, c.v);
        EXPECT_EQ(setsOf(values), c.sets) << c.name << " " << c.v;
    }
}

TEST(Frei0rParameters, OutOfRangeAndNotANumberAreTakenSafelyWithAWarning) {
    ParameterValues values = speckora_frei0r::defaultValues();
    std::string warning;
    setNumber(values, "SCALE", 1.5, &warning);
    EXPECT_EQ(warning, "SCALE 1.5 is outside frei0r's 0 to 1; 1 is used");
    setNumber(values, "R_CONST", -3, &warning);
    EXPECT_EQ(warning, "R_CONST -3 is outside frei0r's 0 to 1; 0 is used");
    EXPECT_EQ(setsOf(values), "SCALE=100.00 R_CONST=0.00 ");
    // NaN is neither below 0 nor above 1, so a range check alone would let it through. It puts
    // SCALE back to its default, which drops it from the list, while R_CONST keeps its earlier
    // value.
    setNumber(values, "SCALE", NAN, &warning);
    EXPECT_EQ(warning, "SCALE is not a number; its default is used");
    EXPECT_EQ(setsOf(values), "R_CONST=0.00 ");
}

TEST(Frei0rParameters, TextsAreCopiedAndHandedBack) {
    ParameterValues values = speckora_frei0r::defaultValues();
    std::string name = "16mm";
    setText(values, "settings", name.c_str());
    // Changes the caller's string after the call: a plug-in that had kept the pointer would not
    // give back "16mm".
    name = "changed";
    const char* back = nullptr;
    speckora_frei0r::getParameter(values, indexOf("settings"), &back);
    EXPECT_STREQ(back, "16mm");
    EXPECT_EQ(speckora_frei0r::embeddedSettings(values).source, "16mm");
    setNumber(values, "reference_height", 0.25);
    // The 0 to 1 range spans 4320 rows, so 0.25 is 1080.
    EXPECT_EQ(speckora_frei0r::embeddedSettings(values).referenceHeight, 1080);
}

TEST(Frei0rParameters, FrameClockReadsRatesAndFallsBackWithAWarning) {
    ParameterValues values = speckora_frei0r::defaultValues();
    std::string warning;
    setText(values, "fps", "30000/1001");
    // Frame 0 is a valid first frame and must not be taken for a missing value.
    setText(values, "first_frame", "0");
    plughost::FrameClock clock = speckora_frei0r::frameClock(values, warning);
    EXPECT_DOUBLE_EQ(clock.framesPerSecond, 30000.0 / 1001);
    EXPECT_EQ(clock.firstFrame, 0);
    EXPECT_EQ(warning, "");
    for (const char* bad : {"abc", "0", "-25", "25/0", "nan", ""}) {
        setText(values, "fps", bad);
        // Cleared before each reading, so that a warning left from the value before cannot satisfy
        // the check.
        warning.clear();
        EXPECT_EQ(speckora_frei0r::frameClock(values, warning).framesPerSecond, 25) << bad;
        EXPECT_NE(warning, "") << bad;
    }
    // An unknown unit falls back to Automatic, again with a warning.
    setText(values, "time_unit", "hours");
    warning.clear();
    EXPECT_EQ(speckora_frei0r::timeUnit(values, warning), speckora_frei0r::TimeUnit::Automatic);
    EXPECT_NE(warning, "");
}

struct FrameCase {
    double seconds;
    // The number given to the frame before, or nullopt for the first one. It matters only when the
    // time is of no use: 0.0399 s gives frame 2 even after frame 7, while NaN after 9 gives 10.
    std::optional<int> previous;
    // The expected number, seconds x 25 + 1 with the product taken to a whole frame: 0.12 s is 3 +
    // 1 = 4, 0.0399 s is 0.9975, taken as 1, + 1 = 2, and -0.04 s is -1 + 1 = 0. A lost time with
    // no frame before gives the first frame, 1. Counting on stops at 2147483647 instead of
    // overflowing.
    int frame;
};

// 25 frames a second from frame 1. -3.6893488147419103e+17 s is what
// Debian's ffmpeg passes (in milliseconds) when it has lost the time.
const FrameCase kFrames[] = {
    {0, std::nullopt, 1},
    {0.12, 3, 4},
    {0.12000000000000001, std::nullopt, 4},
    {0.0399, 7, 2},
    {-0.04, std::nullopt, 0},
    {-3.6893488147419103e+17, std::nullopt, 1},
    {-3.6893488147419103e+17, 5, 6},
    {NAN, 9, 10},
    {INFINITY, 2, 3},
    {1e12, 2147483647, 2147483647},
};

TEST(FrameNumber, ComesFromTheTimeOrCountsOnFromTheFrameBefore) {
    const plughost::FrameClock clock{25, 1};
    for (const FrameCase& c : kFrames)
        EXPECT_EQ(plughost::frameAtTime(c.seconds, clock, c.previous), c.frame) << c.seconds;
}

TEST(FrameNumber, HostTimeUnits) {
    EXPECT_DOUBLE_EQ(speckora_frei0r::hostSeconds(120, speckora_frei0r::TimeUnit::Milliseconds), 0.12);
    EXPECT_DOUBLE_EQ(speckora_frei0r::hostSeconds(0.12, speckora_frei0r::TimeUnit::Seconds), 0.12);
    // Count gives NaN on purpose: frameAtTime then ignores the time and counts on from the frame
    // before.
    EXPECT_TRUE(std::isnan(speckora_frei0r::hostSeconds(0.12, speckora_frei0r::TimeUnit::Count)));
    // This test program holds neither MLT, GStreamer nor ffmpeg's libraries: seconds.
    EXPECT_DOUBLE_EQ(speckora_frei0r::hostSeconds(0.12, speckora_frei0r::TimeUnit::Automatic), 0.12);
}

}  // namespace
