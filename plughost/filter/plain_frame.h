// The tool's frame behind FilterAccess: the host's input rows by code and an
// output of plain interleaved RGBA bytes that set-colour and set-alpha store
// into, with nothing counted (the tests' FrameImage keeps the write counts).
// A write outside the image is ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/image_filter.h"
#include "plughost/filter/buffer_planes.h"
#include "plughost/picture/image.h"

namespace plughost {

class PlainFrame {
public:
    // From an RGBA image, taken over as the output's starting bytes; flags
    // (one byte a pixel) may be empty.
    PlainFrame(Image&& rgba, const std::vector<uint8_t>& flags);
    // The output has been read anew (through output()): the input rows are
    // made from it again, in the memory the frame holds where it is enough.
    void renew(const std::vector<uint8_t>& flags);

    // A frame around another host's RGBA buffers of width x height pixels,
    // without surface flags: see renewAround. Its output() holds no pixels.
    PlainFrame(int width, int height);
    // The input rows are made from `rgba`, and the filter writes into
    // `output`, which first gets the input (it may be `rgba` itself). Neither
    // is held past the frame's next renew.
    void renewAround(const uint8_t* rgba, uint8_t* output);

    void setHasFlags(bool has) { hasFlags_ = has; }
    int width() const { return output_.width; }
    int height() const { return output_.height; }

    // The output: the input until the filter writes (for a frame renewed
    // around another host's buffers, only its size).
    Image& output() { return output_; }

    // The access record for one process call; this frame must stay current
    // (and alive) while the filter runs.
    FilterAccess access(int frame, double start, double end, Monitor* monitor);

private:
    static const uint8_t* getLine(int code, int y);
    static void setRGB(int x, int y, const uint8_t rgb[3]);
    static void setAlpha(int x, int y, uint8_t alpha);

    void splitPlanes(const uint8_t* rgba, const std::vector<uint8_t>& flags);

    std::vector<uint8_t> planes_[kBufferPlanes];  // by bufferPlane
    Image output_;
    uint8_t* around_ = nullptr;  // the other host's output the filter writes into, if any
    bool hasFlags_ = true;
};

}  // namespace plughost
