/*
 * Holds a frame as separate input planes and an interleaved RGBA output, and lets a filter reach
 * both through plain function pointers. access makes the frame current; getLine then hands out
 * input rows, while setRGB and setAlpha store into the output and count the writes. Filter writes
 * leave the planes alone, so resetOutput can start over from them. RecordingMonitor notes the
 * progress calls and can ask the filter to stop.
 */
#include "plughost/filter/frame_image.h"

#include <algorithm>
#include <cstdio>

#include "plughost/filter/buffer_planes.h"

namespace plughost {

namespace {

// The callbacks get no frame argument, so they find it here. One pointer serves the whole process:
// a later access call on another frame redirects them all.
FrameImage* gCurrent = nullptr;

}  // namespace

FrameImage::FrameImage(int width, int height) : width_(width), height_(height) {
    size_t pixels = static_cast<size_t>(width) * height;
    for (auto& plane : planes_) plane.assign(pixels, 0);
    resetOutput();
}

FrameImage::FrameImage(int width, int height, const std::vector<uint8_t>& rgba, const std::vector<uint8_t>& flags)
    : width_(width), height_(height) {
    size_t pixels = static_cast<size_t>(width) * height;
    for (auto& plane : planes_) plane.resize(pixels);
    for (size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 4; ++c) planes_[c][i] = rgba[i * 4 + c];
    // Flags of any other length are left out, and the plane keeps the zeros from resize.
    if (flags.size() == pixels) planes_[4] = flags;
    resetOutput();
}

// The code must be one bufferPlane knows, and the pixel must lie inside the image.
uint8_t& FrameImage::input(int code, int x, int y) { return planes_[bufferPlane(code)][index(x, y)]; }
uint8_t FrameImage::input(int code, int x, int y) const { return planes_[bufferPlane(code)][index(x, y)]; }

// Changes the input alone; the output takes it up at the next resetOutput.
void FrameImage::setInputPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    size_t i = index(x, y);
    planes_[0][i] = r, planes_[1][i] = g, planes_[2][i] = b, planes_[3][i] = a;
}

void FrameImage::resetOutput() {
    size_t pixels = static_cast<size_t>(width_) * height_;
    output_.resize(pixels * 4);
    for (size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 4; ++c) output_[i * 4 + c] = planes_[c][i];
    colourWrites_.assign(pixels, 0);
    alphaWrites_.assign(pixels, 0);
    outsideWrites_ = 0;
}

int FrameImage::rowsWritten() const {
    int rows = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (colourWrites_[index(x, y)]) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

FilterAccess FrameImage::access(int frame, double start, double end, Monitor* monitor) {
    gCurrent = this;
    return FilterAccess{width_, height_, frame, start, end, getLine, setRGB, setAlpha, monitor};
}

const uint8_t* FrameImage::getLine(int code, int y) {
    FrameImage* f = gCurrent;
    int plane = bufferPlane(code);
    if (!f || plane < 0 || y < 0 || y >= f->height_) return nullptr;
    if (plane == 4 && !f->hasFlags_) return nullptr;
    return f->planes_[plane].data() + static_cast<size_t>(y) * f->width_;
}

[[gnu::always_inline]] inline bool FrameImage::acceptWrite(int x, int y, size_t& i) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        ++outsideWrites_;
        return false;
    }
    i = index(x, y);
    return true;
}

void FrameImage::setRGB(int x, int y, const uint8_t rgb[3]) {
    FrameImage* f = gCurrent;
    size_t i;
    if (!f || !f->acceptWrite(x, y, i)) return;
    for (int c = 0; c < 3; ++c) f->output_[i * 4 + c] = rgb[c];
    ++f->colourWrites_[i];
}

void FrameImage::setAlpha(int x, int y, uint8_t alpha) {
    FrameImage* f = gCurrent;
    size_t i;
    if (!f || !f->acceptWrite(x, y, i)) return;
    f->output_[i * 4 + 3] = alpha;
    ++f->alphaWrites_[i];
}

void RecordingMonitor::init(void* data, unsigned total) {
    auto* self = static_cast<RecordingMonitor*>(data);
    self->total_ = total;
    self->steps_ = 0;
    ++self->inits_;
}

int RecordingMonitor::step(void* data, unsigned increment) {
    auto* self = static_cast<RecordingMonitor*>(data);
    self->steps_ += increment;
    if (self->printBar && self->total_ > 0) {
        // Steps are capped at the total, so the bar stays within its 40 marks: 5 of 20 steps give
        // 40 * 5 / 20 = 10.
        unsigned filled = 40u * std::min(self->steps_, self->total_) / self->total_;
        std::fprintf(stderr, "\r[%-40.*s] %u/%u", static_cast<int>(filled),
                     "========================================", self->steps_, self->total_);
    }
    // Nonzero asks for a stop: with a limit of 3 and increments of 2, the second step reaches 4
    // and stops.
    return self->stopAfterSteps >= 0 && self->steps_ >= static_cast<unsigned>(self->stopAfterSteps);
}

void RecordingMonitor::done(void* data) {
    auto* self = static_cast<RecordingMonitor*>(data);
    ++self->dones_;
    if (self->printBar) std::fprintf(stderr, "\n");
}

}  // namespace plughost
