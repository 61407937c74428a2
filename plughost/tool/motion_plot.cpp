/*
 * Turns the samples of a motion run into a picture, drawing a strip for each channel that the
 * modifier changed. Channels are plain indices 0 to 8, and channelOf maps an index to a component
 * for both the own and the modified motion, so comparison, scaling and drawing read values the
 * same way. writeMotionPlot selects the channels, sizes the canvas from their number, then gives
 * each a Strip, which holds the frame and value ranges and converts them to pixels. Axes and both
 * curves go through that same Strip, which keeps them aligned. Samples are expected in frame
 * order, since the first and last set the horizontal range.
 */
#include "plughost/tool/motion_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "plughost/images/image_files.h"
#include "plughost/panel_toolkit/bitmap_font.h"
#include "plughost/panel_toolkit/raster.h"

namespace {

using plughost::Canvas;
using plughost::Rgb;

// All sizes are in pixels. The margins leave 960 - 80 - 20 = 860 columns for the curves, from x =
// 80 to x = 939.
constexpr int kWidth = 960;
constexpr int kLeft = 80, kRight = 20;  // room for the value labels
constexpr int kHeaderHeight = 40;       // title and legend
constexpr int kStripHeight = 130, kStripGap = 34;
constexpr Rgb kBackground{255, 255, 255}, kAxis{60, 60, 60}, kGrid{225, 225, 225};
constexpr Rgb kBefore{70, 120, 210}, kAfter{200, 40, 30}, kText{0, 0, 0};

// Indexed by channel number, so the order must match channelOf.
constexpr const char* kChannelNames[9] = {"position X", "position Y", "position Z", "heading (deg)", "pitch (deg)",
                                          "bank (deg)", "scale X",    "scale Y",    "scale Z"};

// Channels 0 to 2 are position, 3 to 5 rotation and 6 to 8 scale; channel 4 reads rotation[1].
// Rotation is stored in radians and converted here, so ranges, labels and the change threshold all
// see degrees.
double channelOf(const plughost::Vec3& position, const plughost::Vec3& rotation, const plughost::Vec3& scale,
                 int channel) {
    const double degrees = 180.0 / std::numbers::pi;
    if (channel < 3) return position[channel];
    if (channel < 6) return rotation[channel - 3] * degrees;
    return scale[channel - 6];
}

double afterValue(const MotionSample& s, int channel) {
    return channelOf(s.after.position, s.after.rotation, s.after.scale, channel);
}
double beforeValue(const MotionSample& s, int channel) {
    return channelOf(s.before.position, s.before.rotation, s.before.scale, channel);
}

std::string shortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

// Maps frames and values to canvas pixels for one channel. high must be greater than low, because
// y divides by their difference; stripFor ensures this with its padding.
struct Strip {
    int top;
    int firstFrame, lastFrame;
    double low, high;

    int x(int frame) const {
        // A single frame would give a span of 0 and a division by zero; with 1 it lands on the
        // left edge. For frames 0 to 100, frame 100 maps to 80 + 859 = 939, the last plot column.
        const int span = std::max(lastFrame - firstFrame, 1);
        return kLeft + static_cast<int>(std::lround((static_cast<double>(frame) - firstFrame) *
                                                    (kWidth - kLeft - kRight - 1) / span));
    }
    int y(double value) const {
        // Canvas rows grow downwards, so the value is subtracted from the bottom row: low lands on
        // top + 129 and high on top.
        return top + kStripHeight - 1 -
               static_cast<int>(std::lround((value - low) / (high - low) * (kStripHeight - 1)));
    }
};

void drawAxes(Canvas& canvas, const Strip& strip, const char* name) {
    const int right = kWidth - kRight - 1, bottom = strip.top + kStripHeight - 1;
    const double middle = (strip.low + strip.high) / 2;
    // The grid line comes before the frame so that the frame's sides cover its ends.
    canvas.line(kLeft, strip.y(middle), right, strip.y(middle), kGrid);
    canvas.frame({kLeft, strip.top, right - kLeft + 1, kStripHeight}, kAxis);
    canvas.text(kLeft, strip.top - plughost::kTextHeight - 2, name, kText);
    for (double value : {strip.low, middle, strip.high}) {
        std::string label = shortNumber(value);
        canvas.text(kLeft - 6 - plughost::textWidth(label), strip.y(value) - plughost::kTextHeight / 2, label, kText);
    }
    // At most ten steps, and no more than there are frames between the ends, so labels do not
    // repeat on short ranges. Frames 0 to 25 give labels 0, 2, 5, 7 and so on up to 25, as the
    // division drops fractions; the last step hits lastFrame exactly.
    const int ticks = std::min(10, std::max(strip.lastFrame - strip.firstFrame, 1));
    for (int i = 0; i <= ticks; ++i) {
        const int frame = strip.firstFrame +
                          static_cast<int>((static_cast<long long>(strip.lastFrame) - strip.firstFrame) * i / ticks);
        const int x = strip.x(frame);
        canvas.line(x, bottom, x, bottom + 3, kAxis);
        std::string label = std::to_string(frame);
        canvas.text(x - plughost::textWidth(label) / 2, bottom + 5, label, kText);
    }
}

void drawCurve(Canvas& canvas, const Strip& strip, const std::vector<MotionSample>& samples, int channel,
               double (*value)(const MotionSample&, int), Rgb colour) {
    for (size_t i = 1; i < samples.size(); ++i)
        canvas.line(strip.x(samples[i - 1].frame), strip.y(value(samples[i - 1], channel)), strip.x(samples[i].frame),
                    strip.y(value(samples[i], channel)), colour);
    // One sample has no neighbour to join with a line, so it is drawn as a single pixel.
    if (samples.size() == 1) canvas.set(strip.x(samples[0].frame), strip.y(value(samples[0], channel)), colour);
}

void drawLegend(Canvas& canvas, const std::string& title) {
    canvas.text(kLeft, 8, title, kText);
    const int x = kWidth - kRight - 260;
    canvas.line(x, 13, x + 24, 13, kBefore);
    canvas.text(x + 30, 8, "the item's own motion", kText);
    canvas.line(x, 27, x + 24, 27, kAfter);
    canvas.text(x + 30, 22, "with the modifier", kText);
}

// Finds one value range covering both motions, so that their curves can be compared in the strip.
// samples must not be empty.
Strip stripFor(const std::vector<MotionSample>& samples, int channel, int top) {
    double low = afterValue(samples[0], channel), high = low;
    for (const MotionSample& s : samples)
        for (double v : {afterValue(s, channel), beforeValue(s, channel)})
            low = std::min(low, v), high = std::max(high, v);
    // Five percent is added at each end: values 0 to 10 give a strip from -0.5 to 10.5. A constant
    // value has no extent to take a share of, so it gets five percent of its size or 0.5,
    // whichever is larger, which keeps high above low.
    const double pad = high > low ? (high - low) * 0.05 : std::max(std::abs(low) * 0.05, 0.5);
    return {top, samples.front().frame, samples.back().frame, low - pad, high + pad};
}

}  // namespace

OwnMotion ownMotion(const plughost::Scene& scene, ItemID item, double time) {
    return {scene.param(item, kParamPosition, time), scene.param(item, kParamRotation, time),
            scene.param(item, kParamScale, time)};
}

// One differing sample is enough to include a channel. The tolerance of 1e-9 keeps rounding noise
// from counting as a change, and applies in channelOf's units, so to degrees for rotation. The
// indices come out ascending, which fixes the order of the strips.
std::vector<int> changedChannels(const std::vector<MotionSample>& samples) {
    std::vector<int> channels;
    for (int channel = 0; channel < 9; ++channel) {
        bool changed = std::any_of(samples.begin(), samples.end(), [&](const MotionSample& s) {
            return std::abs(afterValue(s, channel) - beforeValue(s, channel)) > 1e-9;
        });
        if (changed) channels.push_back(channel);
    }
    return channels;
}

bool writeMotionPlot(const std::string& path, const std::string& title, const std::vector<MotionSample>& samples,
                     std::string& error) {
    const std::vector<int> channels = samples.empty() ? std::vector<int>{} : changedChannels(samples);
    // At least one strip's height is kept, so the message for an unchanged motion has room. Two
    // channels give a height of 40 + 2 * 164 + 10 = 378.
    const int strips = std::max<int>(static_cast<int>(channels.size()), 1);
    Canvas canvas(kWidth, kHeaderHeight + strips * (kStripHeight + kStripGap) + 10, kBackground);
    drawLegend(canvas, title);
    if (channels.empty()) canvas.text(kLeft, kHeaderHeight + 20, "the modifier changed no channel", kText);
    // The first strip starts at row 62, leaving space above it for the channel's name; later ones
    // follow 164 rows apart, and the gap holds the frame labels of one and the name of the next.
    int top = kHeaderHeight + kStripGap - 12;
    for (int channel : channels) {
        Strip strip = stripFor(samples, channel, top);
        drawAxes(canvas, strip, kChannelNames[channel]);
        // The own motion goes first, so where the curves coincide the modified one covers it.
        drawCurve(canvas, strip, samples, channel, beforeValue, kBefore);
        drawCurve(canvas, strip, samples, channel, afterValue, kAfter);
        top += kStripHeight + kStripGap;
    }
    return plughost::writeImageFile(path, canvas.image(), 90, error);
}
