// A block of pixels planned and finished together (four or eight, as the
// vector level has it) gives the noise slices and bytes that the
// pixel-by-pixel plan and finish give, at the edges of every test they make (weights of 0 beside positive ones,
// infinite white amplitudes, a clip level at or below its soft level), and never touch a column past the row's end (the
// buffers are exactly the row's size).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "grain/passes/grain_pixel_lanes.h"

namespace {

constexpr int kColumns = 8 * 3 + 3;  // the last block holds 3 pixels, at four lanes or eight

struct Row {
    std::vector<uint8_t> red, green, blue, alpha, flags;
    std::vector<float> noise[kNoiseSlices];  // a value a column and slice

    Row() {
        uint32_t state = 7;
        auto next = [&state] { return state = state * 1664525u + 1013904223u; };
        for (int x = 0; x < kColumns; ++x) {
            red.push_back(static_cast<uint8_t>(x == 0 ? 0 : x == 1 ? 255 : next() >> 24));
            green.push_back(static_cast<uint8_t>(next() >> 24));
            blue.push_back(static_cast<uint8_t>(x * 9));
            alpha.push_back(static_cast<uint8_t>(x % 3 == 0 ? 0 : x % 3 == 1 ? 255 : next() >> 24));
            flags.push_back(static_cast<uint8_t>(x % 4 == 1 ? 0 : x % 4 == 2 ? 255 : next() >> 24));
            for (auto& slice : noise) {
                // Every fifth value 0: an infinite amplitude times it is a NaN.
                int32_t raw = static_cast<int32_t>(next());
                slice.push_back(x % 5 == 2 ? 0.0f : static_cast<float>(raw) / 1.0e9f);
            }
        }
    }

    FrameRows rows(bool withFlags) const {
        return FrameRows{red.data(), green.data(), blue.data(), alpha.data(), withFlags ? flags.data() : nullptr};
    }
};

// Steps of every sign and size, 0 and the integer limit among them.
std::vector<int32_t> stepTable(int channel) {
    std::vector<int32_t> steps(kIntensities);
    for (int i = 0; i < kIntensities; ++i) steps[i] = (i * (channel + 3)) % 97 - 20;
    steps[255] = std::numeric_limits<int32_t>::max();
    steps[0] = 0;
    return steps;
}

struct Case {
    const char* name;
    int mode;
    bool flags;
    double whiteConst, whiteProp;
    ClipCurve clip;
};

// Just above the float range, so close that a plain narrowing rounds it to
// the largest float rather than to infinity.
constexpr double kJustAboveSingle = 3.4028235e38;

const Case kCases[] = {
    {"alpha weights, no white grain", 0, true, 0.0, 0.0, {false, 250, 200}},
    {"flag weights, clipped white grain", 2, true, 6.0, 0.05, {true, 250, 200}},
    {"flag weights without a flag row", 2, false, 6.0, 0.05, {false, 250, 200}},
    {"inverse flag weights, infinite white of both signs, sharp clip", 3, true, -1e300, 1e298, {true, 180, 180}},
    {"full weight, white just above the float range", 1, true, kJustAboveSingle, 0.0, {false, 250, 200}},
    {"another selection, clip level below its soft level", 7, true, 20.0, 0.1, {true, 100, 150}},
};

}  // namespace

TEST(GrainLanes, PlanAndFinishAsThePixelsOneByOne) {
    const Row row;
    std::vector<int32_t> steps[kColourChannels] = {stepTable(0), stepTable(1), stepTable(2)};
    for (const Case& c : kCases) {
        GrainFrame frame{};
        frame.mode = c.mode;
        for (int ch = 0; ch < kColourChannels; ++ch) frame.steps[ch] = steps[ch].data();
        frame.whiteConst = c.whiteConst, frame.whiteProp = c.whiteProp;
        frame.clip = c.clip;
        const FrameRows rows = row.rows(c.flags);
        const int width = noiseLaneCount();
        for (int x = 0; x < kColumns; x += width) {
            const int pixels = std::min(width, kColumns - x);
            GrainLanes lanes, plain;
            planGrainLanes(frame, rows, x, pixels, lanes);
            planGrainLanesPlain(frame, rows, x, pixels, plain);
            float noise[kNoiseSlices][kMostNoiseLanes] = {};
            for (int n = 0; n < kNoiseSlices; ++n) {
                EXPECT_EQ(lanes.wanted[n], plain.wanted[n]) << c.name << ", column " << x << ", slice " << n;
                for (int i = 0; i < pixels; ++i) noise[n][i] = row.noise[n][x + i];
            }
            std::vector<uint8_t> out(static_cast<size_t>(pixels) * kRowPixelBytes);
            std::vector<uint8_t> expected(out.size());
            finishGrainLanes(lanes, noise, out.data());
            finishGrainLanesPlain(plain, noise, expected.data());
            EXPECT_EQ(out, expected) << c.name << ", column " << x;
        }
    }
}
