/*
 * Splits RGBA bytes into input planes and lets the filter write its result into an interleaved
 * output, either the frame's own image or a buffer lent by the caller. renew or renewAround fills
 * the planes and picks the output, then access publishes the frame, its pixels and its size in
 * globals that the callbacks read. The planes are copies, so writing the output in place does not
 * disturb the input rows.
 */
#include "plughost/filter/plain_frame.h"

#include <cstring>
#include <utility>

#include "plughost/filter/buffer_planes.h"
#include "plughost/filter/rgba_split.h"

namespace plughost {

namespace {

PlainFrame* gCurrent = nullptr;
// The current frame's output, for the two write functions the filter calls
// once per pixel each.
uint8_t* gPixels = nullptr;
unsigned gWidth = 0, gHeight = 0;

// Unsigned compares reject negative coordinates too.
inline uint8_t* pixelAt(int x, int y) {
    if (static_cast<unsigned>(x) >= gWidth || static_cast<unsigned>(y) >= gHeight) return nullptr;
    // At width 10, pixel (2, 1) lies (1 * 10 + 2) * 4 = 48 bytes in.
    return gPixels + (static_cast<size_t>(y) * gWidth + static_cast<unsigned>(x)) * 4;
}

}  // namespace

PlainFrame::PlainFrame(Image&& rgba, const std::vector<uint8_t>& flags) : output_(std::move(rgba)) { renew(flags); }

// Sets the size only, so renewAround must come before access.
PlainFrame::PlainFrame(int width, int height) : output_{width, height, {}, 4} {}

void PlainFrame::renew(const std::vector<uint8_t>& flags) {
    around_ = nullptr;
    splitPlanes(output_.pixels.data(), flags);
}

void PlainFrame::renewAround(const uint8_t* rgba, uint8_t* output) {
    splitPlanes(rgba, {});
    // The copy is skipped in place, as memcpy must not be given overlapping buffers.
    if (output != rgba) std::memcpy(output, rgba, static_cast<size_t>(output_.width) * output_.height * 4);
    around_ = output;
}

void PlainFrame::splitPlanes(const uint8_t* rgba, const std::vector<uint8_t>& flags) {
    const size_t pixels = static_cast<size_t>(output_.width) * output_.height;
    uint8_t* planes[4];
    for (int c = 0; c < 4; ++c) planes_[c].resize(pixels), planes[c] = planes_[c].data();
    splitRGBA(rgba, pixels, planes);
    if (flags.size() == pixels) planes_[4].assign(flags.begin(), flags.end());
    else planes_[4].assign(pixels, 0);
}

FilterAccess PlainFrame::access(int frame, double start, double end, Monitor* monitor) {
    gCurrent = this;
    // The address is fixed here, so access is needed again after each renew or renewAround.
    gPixels = around_ ? around_ : output_.pixels.data();
    gWidth = static_cast<unsigned>(output_.width);
    gHeight = static_cast<unsigned>(output_.height);
    return FilterAccess{output_.width, output_.height, frame, start, end, getLine, setRGB, setAlpha, monitor};
}

const uint8_t* PlainFrame::getLine(int code, int y) {
    PlainFrame* f = gCurrent;
    int plane = bufferPlane(code);
    if (!f || plane < 0 || static_cast<unsigned>(y) >= gHeight) return nullptr;
    if (plane == 4 && !f->hasFlags_) return nullptr;
    return f->planes_[plane].data() + static_cast<size_t>(y) * gWidth;
}

void PlainFrame::setRGB(int x, int y, const uint8_t rgb[3]) {
    if (uint8_t* p = pixelAt(x, y)) p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2];
}

void PlainFrame::setAlpha(int x, int y, uint8_t alpha) {
    if (uint8_t* p = pixelAt(x, y)) p[3] = alpha;
}

}  // namespace plughost
