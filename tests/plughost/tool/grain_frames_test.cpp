// The grain verb's sequence through a filter handler that records its
// calls: every call on the calling thread, in frame order, and a frame that
// cannot be read ends the sequence with the frames before it written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "plughost/images/image_files.h"
#include "plughost/tool/grain_frames.h"

namespace fs = std::filesystem;

namespace {

struct Call {
    const char* name;
    int frame;  // process's; 0 for flags
    bool operator==(const Call&) const = default;
};

// The handler's record; its functions are plain function pointers.
struct Recorder {
    std::mutex mutex;
    std::vector<Call> calls;
    bool offThread = false;
    std::thread::id host;

    void add(Call call) {
        std::lock_guard lock(mutex);
        calls.push_back(call);
        offThread |= std::this_thread::get_id() != host;
    }
};
Recorder gRecorder;

unsigned recordFlags(void*) {
    gRecorder.add({"flags", 0});
    return 0;
}

// Writes the frame number into the red of pixel (0, 0).
void recordProcess(void*, const FilterAccess* access) {
    gRecorder.add({"process", access->frame});
    const uint8_t rgb[3] = {static_cast<uint8_t>(access->frame), 0, 0};
    access->setRGB(0, 0, rgb);
}

ImageFilterHandler recordingHandler() {
    ImageFilterHandler handler{};
    handler.flags = recordFlags;
    handler.process = recordProcess;
    return handler;
}

struct SequenceFolder {
    fs::path path = fs::temp_directory_path() /
                    ("plughost-grain-frames-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    SequenceFolder() { fs::create_directories(path); }
    ~SequenceFolder() { fs::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }

    // Frames 4 x 3 of grey 100 named in-N.png, but for the frame left out.
    void writeInputs(int first, int last, int missing) const {
        plughost::Image grey{4, 3, std::vector<uint8_t>(4 * 3 * 4, 100), 4};
        std::string error;
        for (int frame = first; frame <= last; ++frame)
            if (frame != missing) {
                ASSERT_TRUE(plughost::writeImageFile(input(frame), grey, 90, error)) << error;
            }
    }
    std::string input(int frame) const { return file("in-" + std::to_string(frame) + ".png"); }
    std::string output(int frame) const { return file("out-" + std::to_string(frame) + ".png"); }
    GrainOptions options(int first, int last) const {
        GrainOptions o;
        o.input = file("in-%d.png"), o.output = file("out-%d.png");
        o.sequence = true, o.firstFrame = first, o.lastFrame = last;
        return o;
    }
};

std::vector<Call> callsFor(int first, int last) {
    std::vector<Call> calls;
    for (int frame = first; frame <= last; ++frame) calls.insert(calls.end(), {{"flags", 0}, {"process", frame}});
    return calls;
}

// The red of pixel (0, 0) of each frame written, 0 where none is.
std::vector<int> writtenReds(const SequenceFolder& folder, int first, int last) {
    std::vector<int> reds;
    for (int frame = first; frame <= last; ++frame) {
        plughost::Image image;
        std::string error;
        reds.push_back(plughost::readImage(folder.output(frame), 4, image, error) ? image.pixels[0] : 0);
    }
    return reds;
}

}  // namespace

TEST(GrainFrames, TheFilterIsCalledOnTheCallingThreadInFrameOrder) {
    struct Case {
        int first, last, missing;  // the missing input ends the sequence
        std::vector<Call> calls;
        std::vector<int> reds;  // of frames first..last
    };
    const Case cases[] = {
        {1, 1, 0, callsFor(1, 1), {1}},
        {3, 14, 0, callsFor(3, 14), {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {1, 9, 4, callsFor(1, 3), {1, 2, 3, 0, 0, 0, 0, 0, 0}},
        {1, 5, 1, {}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SequenceFolder folder;
        folder.writeInputs(c.first, c.last, c.missing);
        {
            std::lock_guard lock(gRecorder.mutex);
            gRecorder.calls.clear();
            gRecorder.offThread = false;
            gRecorder.host = std::this_thread::get_id();
        }
        plughost::Host host;
        std::string error;
        const bool done = grainFrames(recordingHandler(), nullptr, host, folder.options(c.first, c.last), error);
        const std::string frames = std::to_string(c.first) + "-" + std::to_string(c.last);
        EXPECT_EQ(done, c.missing == 0) << frames << ": " << error;
        if (c.missing) {
            EXPECT_NE(error.find(folder.input(c.missing)), std::string::npos) << error;
        }
        EXPECT_TRUE(gRecorder.calls == c.calls) << frames;
        EXPECT_FALSE(gRecorder.offThread) << frames;
        EXPECT_EQ(writtenReds(folder, c.first, c.last), c.reds) << frames;
    }
}

// A re-run with --resume after a run was killed: outputs that are whole are
// kept and their frames not processed; one cut short, empty or not an image
// is done again, and the temporaries the killed writer left are removed.
TEST(GrainFrames, AResumedSequenceDoesOnlyTheFramesWithoutACompleteOutput) {
    SequenceFolder folder;
    folder.writeInputs(1, 8, 0);
    plughost::Image kept{4, 3, std::vector<uint8_t>(4 * 3 * 4, 77), 4};
    std::string error, whole;
    ASSERT_TRUE(plughost::writeImageFile(folder.output(2), kept, 90, error)) << error;
    ASSERT_TRUE(plughost::writeImageFile(folder.output(7), kept, 90, error)) << error;
    ASSERT_TRUE(plughost::encodeImage(kept, plughost::ImageFormat::Png, 90, whole, error)) << error;
    const auto put = [&](const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };
    put(folder.output(3), whole.substr(0, whole.size() / 2));
    put(folder.output(5), "");
    put(folder.output(6), "not an image");
    const std::string left = folder.output(4) + ".tmp-4242-1", other = folder.file("other.png.tmp-4242-2"),
                      notOurs = folder.output(4) + ".tmp-mine";
    for (const std::string& path : {left, other, notOurs}) put(path, "partial");
    {
        std::lock_guard lock(gRecorder.mutex);
        gRecorder.calls.clear();
        gRecorder.host = std::this_thread::get_id();
    }
    GrainOptions o = folder.options(1, 8);
    o.resume = true;
    plughost::Host host;
    ASSERT_TRUE(grainFrames(recordingHandler(), nullptr, host, o, error)) << error;
    std::vector<Call> expected = callsFor(1, 1);
    for (const std::vector<Call>& run : {callsFor(3, 6), callsFor(8, 8)})
        expected.insert(expected.end(), run.begin(), run.end());
    EXPECT_TRUE(gRecorder.calls == expected);
    EXPECT_EQ(writtenReds(folder, 1, 8), (std::vector<int>{1, 77, 3, 4, 5, 6, 77, 8}));
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(notOurs));
}
