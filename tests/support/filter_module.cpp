/*
 * Drives an image filter loaded from its module file, from activation to processed frames, and
 * checks the results. The constructor fills the handler table and creates one instance; settings
 * and frames then go through that table to that instance. A settings call turns its texts into one
 * parameter block, while a process call prepares the scene's region and the frame before it hands
 * the frame to the module. The free functions make input frames and compare a frame's output and
 * write counts with what a test expects.
 */
#include <gtest/gtest.h>

#include "tests/support/filter_module.h"

#include <cstdlib>
#include <vector>

#include "plughost/filter/filter_settings.h"
#include "plughost/services/memory_states.h"

namespace testing_support {

FilterModule::FilterModule() {
    EXPECT_TRUE(file.openFreshCopy(plughost::modulePath("grain"))) << file.error();
    EXPECT_EQ(file.activate("ImageFilterHandler", "Speckora", 2, &handler), 0);
    const char* error = nullptr;
    // The table starts zeroed, so an activation that fills nothing leaves create null and the
    // instance stays null.
    if (handler.create) instance = handler.create(&error);
    EXPECT_NE(instance, nullptr) << (error ? error : "");
}

FilterModule::~FilterModule() {
    // Runs before the members are destroyed, and of those file goes before host, so the module's
    // code and the host are still there for destroy.
    if (instance) handler.destroy(instance);
}

bool FilterModule::set(const std::vector<std::string>& settings) {
    std::vector<plughost::FilterSetting> parsed;
    std::vector<plughost::FilterControl> controls = plughost::savedControls(handler, instance);
    for (const std::string& text : settings) {
        plughost::FilterSetting setting;
        std::string error;
        // The first refused text ends the call before anything is loaded: a good setting followed
        // by a bad one changes nothing in the instance.
        if (!plughost::parseFilterSetting(text, controls, setting, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        parsed.push_back(setting);
    }
    plughost::MemoryLoadState state(plughost::blockLines(plughost::filterSettingsBlock(parsed)));
    const char* message = handler.load(instance, state.state());
    EXPECT_EQ(message, nullptr) << message;
    return message == nullptr;
}

void FilterModule::setRegion(int firstColumn, int firstRow, int lastColumn, int lastRow) {
    SceneInfo& scene = host.scene.info;
    scene.regionFirstColumn = firstColumn, scene.regionFirstRow = firstRow;
    scene.regionLastColumn = lastColumn, scene.regionLastRow = lastRow;
    // From here on process leaves the region alone, even for a frame of another size; nothing
    // clears this again.
    regionSet_ = true;
}

void FilterModule::process(plughost::FrameImage& frame, int frameNumber, plughost::RecordingMonitor* monitor) {
    // Worked out anew for each frame, so frames of different sizes can follow one another. The
    // last column and row are inclusive: a width of 64 gives columns 0 to 63.
    if (!regionSet_) {
        SceneInfo& scene = host.scene.info;
        scene.regionFirstColumn = 0, scene.regionFirstRow = 0;
        scene.regionLastColumn = frame.width() - 1, scene.regionLastRow = frame.height() - 1;
    }
    frame.resetOutput();
    // Asked again on each call, since settings loaded in between may change the answer, and done
    // before the access is built from the frame.
    frame.setHasFlags((handler.flags(instance) & 1u) != 0);
    // Frame n runs from n / 30 to (n + 1) / 30: frame 15 gives 0.5 and about 0.533. The divisor is
    // a double, so the fraction is kept.
    FilterAccess access = frame.access(frameNumber, frameNumber / 30.0, (frameNumber + 1) / 30.0,
                                       monitor ? monitor->monitor() : nullptr);
    handler.process(instance, &access);
}

plughost::FrameImage uniformFrame(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t alpha) {
    plughost::FrameImage frame(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) frame.setInputPixel(x, y, r, g, b, alpha);
    frame.resetOutput();
    return frame;
}

int largestChange(const plughost::FrameImage& frame, int channel) {
    // The output is read by channel index but the input by buffer code, so the index is translated
    // for the input alone.
    static constexpr int kCodes[4] = {kBufferRed, kBufferGreen, kBufferBlue, kBufferAlpha};
    int largest = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            largest = std::max(largest, std::abs(frame.output(channel, x, y) - frame.input(kCodes[channel], x, y)));
    return largest;
}

::testing::AssertionResult writtenOnlyIn(const plughost::FrameImage& frame, int firstColumn, int firstRow,
                                         int lastColumn, int lastRow, int times) {
    // Checked apart from the loops, which visit just the pixels of the image.
    if (frame.outsideWrites() != 0) return ::testing::AssertionFailure() << frame.outsideWrites() << " writes outside";
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            bool inside = x >= firstColumn && x <= lastColumn && y >= firstRow && y <= lastRow;
            // A pixel outside the region must have a count of exactly 0, so one stray write fails
            // the check.
            int wanted = inside ? times : 0;
            if (frame.colourWrites(x, y) != wanted || frame.alphaWrites(x, y) != wanted)
                return ::testing::AssertionFailure()
                       << "pixel " << x << ", " << y << " written " << frame.colourWrites(x, y) << " / "
                       << frame.alphaWrites(x, y) << " times, not " << wanted;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
