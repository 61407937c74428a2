// The preview of the current channel's wave, drawn into the panel's canvas.
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "motion/common/panel_values.h"
#include "motion/pendulon/pendulon_panel.h"

namespace {

constexpr int kInset = 8;
constexpr int kMostTicks = 8;
constexpr int kTickGrowth = 4;
// Tick labels are whole seconds; a longer span has no ticks worth showing.
constexpr double kLongestSpan = 1e9;

struct PreviewArea {
    int x0, y0;  // top left of the plot
    int width;   // W
    int height;  // Hc
    int half, quarter, middle;
};

PreviewArea previewArea(PanelControl* canvas) {
    PreviewArea a{};
    a.x0 = controlInt(canvas, kControlAreaX) + kInset;
    a.y0 = controlInt(canvas, kControlAreaY) + kInset;
    a.width = controlInt(canvas, kControlAreaWidth) - 2 * kInset;
    a.height = controlInt(canvas, kControlAreaHeight) - gPreviewTextHeight - 2 * kInset;
    a.half = a.height / 2;
    a.quarter = a.half / 2;
    a.middle = a.y0 + a.half;
    return a;
}

struct Pen {
    const PendulonPanel& panel;
    void line(int x1, int y1, int x2, int y2) const {
        panel.draw->line(panel.panel, kPanelColourDetail, x1, y1, x2, y2);
    }
    void text(const char* text, int x, int y) const {
        if (panel.draw->text) panel.draw->text(panel.panel, text, kPanelColourDetail, x, y);
    }
};

void drawFrame(const Pen& pen, const PreviewArea& a) {
    int right = a.x0 + a.width + 2;
    pen.line(right, a.y0, right, a.y0 + a.height);
    for (int y : {a.y0 - 1, a.y0 + a.quarter, a.middle, a.middle + a.quarter, a.y0 + a.height + 1})
        pen.line(a.x0, y, right, y);
}

// Ticks at whole seconds, their step growing fourfold until at most eight fit.
void drawTicks(const Pen& pen, const PreviewArea& a, double span, double secondsPerPixel) {
    long long step = 1;
    for (long long n = static_cast<long long>(span); n > kMostTicks; n /= kTickGrowth) step *= kTickGrowth;
    for (long long s = 0; s < span; s += step) {
        int x = a.x0 + static_cast<int>(s / secondsPerPixel);
        pen.line(x, a.y0, x, a.y0 + a.height);
        char label[32];
        std::snprintf(label, sizeof label, "%d s", static_cast<int>(s));
        pen.text(label, x, a.y0 + a.height + 2);
    }
}

// The wave at height 1 and no offset; a growing wave is scaled down so that it
// ends the span at full height. Points that are not finite or fall outside the
// plot (only from loaded values no panel would set) are left out.
void drawWave(const Pen& pen, const PreviewArea& a, WaveChannel wave, double span, double secondsPerPixel) {
    wave.amplitude = 1.0;
    wave.offset = 0.0;
    if (wave.damping < 0.0) {
        double growth = dampingFactor(wave.damping, span * wave.frequency);
        if (growth != 0.0) wave.amplitude = 1.0 / growth;
    }
    bool havePrevious = false;
    int previousX = 0, previousY = 0;
    for (int i = 0; i < a.width; ++i) {
        double rise = waveValue(wave, i * secondsPerPixel) * a.half;
        if (!std::isfinite(rise) || std::fabs(rise) > a.height) {
            havePrevious = false;
            continue;
        }
        int x = a.x0 + i, y = a.middle - static_cast<int>(rise);
        if (havePrevious) pen.line(previousX, previousY, x, y);
        havePrevious = true;
        previousX = x;
        previousY = y;
    }
}

}  // namespace

void drawPendulonPreview(PanelControl* canvas, void* data) {
    const PendulonPanel& p = *static_cast<const PendulonPanel*>(data);
    if (!p.draw || !p.draw->line) return;
    Pen pen{p};
    PreviewArea area = previewArea(canvas);
    drawFrame(pen, area);

    // A frequency of 0, below 0 or not finite has no span to show: the frame alone.
    const PendulonInstance& instance = *p.instance;
    const WaveChannel& wave = instance.channels[instance.currentChannel];
    double span = 2.0 * std::ceil(1.0 / wave.frequency);
    if (!(span > 0.0 && span <= kLongestSpan)) return;
    double secondsPerPixel = span / area.width;
    drawTicks(pen, area, span, secondsPerPixel);
    if (currentChannelEnabled(instance)) drawWave(pen, area, wave, span, secondsPerPixel);
}
