// The grain module's filter loaded through its module file with a stand-in
// host: settings handed over as parameter blocks, frames processed through
// the process callback, what was written read back from the frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/image_filter.h"
#include "plughost/filter/frame_image.h"
#include "plughost/host/host.h"
#include "plughost/loading/module_file.h"

namespace testing_support {

class FilterModule {
public:
    FilterModule();  // a fresh copy of the module, activated, one instance
    ~FilterModule();
    FilterModule(const FilterModule&) = delete;
    FilterModule& operator=(const FilterModule&) = delete;

    // "NAME=VALUE" settings, loaded as a block; false (with a failure) when refused.
    bool set(const std::vector<std::string>& settings);

    // The render region, inclusive; the whole image unless set.
    void setRegion(int firstColumn, int firstRow, int lastColumn, int lastRow);

    // Processes the frame as the host would: the flag buffer only when the
    // flags callback asks for it, the output reset first.
    void process(plughost::FrameImage& frame, int frameNumber = 0, plughost::RecordingMonitor* monitor = nullptr);

    plughost::Host host;
    plughost::ModuleFile file;
    ImageFilterHandler handler{};
    void* instance = nullptr;

private:
    bool regionSet_ = false;
};

// A frame of one colour and alpha.
plughost::FrameImage uniformFrame(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t alpha);

// The largest difference between the output and the input of one channel
// (0 red .. 3 alpha) over all pixels.
int largestChange(const plughost::FrameImage& frame, int channel);

// Every pixel written exactly `times` times in colour and alpha inside the
// region, never outside it; and nothing written beyond the image.
::testing::AssertionResult writtenOnlyIn(const plughost::FrameImage& frame, int firstColumn, int firstRow,
                                         int lastColumn, int lastRow, int times = 1);

}  // namespace testing_support
