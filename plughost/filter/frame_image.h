// A rendered frame behind FilterAccess: the host's input buffers (red,
// green, blue, alpha and the surface flags) and the output image the filter
// writes with set-colour and set-alpha.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/image_filter.h"
#include "plughost/filter/buffer_planes.h"

namespace plughost {

class FrameImage {
public:
    FrameImage(int width, int height);
    // From interleaved RGBA bytes; flags (one byte a pixel) may be empty.
    FrameImage(int width, int height, const std::vector<uint8_t>& rgba, const std::vector<uint8_t>& flags);

    int width() const { return width_; }
    int height() const { return height_; }

    // Input buffers, by FilterBuffer code.
    uint8_t& input(int code, int x, int y);
    uint8_t input(int code, int x, int y) const;
    void setInputPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    bool hasFlags() const { return hasFlags_; }
    void setHasFlags(bool has) { hasFlags_ = has; }

    // The output, starting as a copy of the input; what the filter wrote.
    const std::vector<uint8_t>& outputRGBA() const { return output_; }
    uint8_t output(int channel, int x, int y) const { return output_[index(x, y) * 4 + channel]; }
    int colourWrites(int x, int y) const { return colourWrites_[index(x, y)]; }
    int alphaWrites(int x, int y) const { return alphaWrites_[index(x, y)]; }
    int rowsWritten() const;                               // rows with at least one colour write
    long outsideWrites() const { return outsideWrites_; }  // writes past the image, ignored
    void resetOutput();                                    // output back to the input, counts cleared

    // The access record for one process call; this frame must stay current
    // (and alive) while the filter runs.
    FilterAccess access(int frame, double start, double end, Monitor* monitor);

private:
    size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
    // Counts a write outside the image (and refuses it); else gives its index.
    bool acceptWrite(int x, int y, size_t& index);
    static const uint8_t* getLine(int code, int y);
    static void setRGB(int x, int y, const uint8_t rgb[3]);
    static void setAlpha(int x, int y, uint8_t alpha);

    int width_, height_;
    std::vector<uint8_t> planes_[kBufferPlanes];  // by bufferPlane
    std::vector<uint8_t> output_;
    std::vector<int> colourWrites_, alphaWrites_;
    long outsideWrites_ = 0;
    bool hasFlags_ = true;
};

// A progress monitor that records its calls and can answer "stop".
class RecordingMonitor {
public:
    int stopAfterSteps = -1;  // -1: never stop
    bool printBar = false;    // a bar on standard error, for the tool

    Monitor* monitor() { return &monitor_; }
    unsigned total() const { return total_; }
    unsigned steps() const { return steps_; }
    int inits() const { return inits_; }
    int dones() const { return dones_; }

private:
    static void init(void* data, unsigned total);
    static int step(void* data, unsigned increment);
    static void done(void* data);

    Monitor monitor_{this, init, step, done};
    unsigned total_ = 0, steps_ = 0;
    int inits_ = 0, dones_ = 0;
};

}  // namespace plughost
