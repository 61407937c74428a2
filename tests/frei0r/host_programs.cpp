#include "tests/frei0r/host_programs.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "plughost/images/image_files.h"

namespace frei0r_test {

namespace {

// A host that hangs fails its test instead of the whole run.
constexpr const char* kTimeout = "timeout 300 ";

// The file of a frame of a numbered pattern.
std::string frameFile(const std::string& pattern, int frame) {
    char file[256];
    std::snprintf(file, sizeof file, pattern.c_str(), frame);
    return file;
}

// Debian's melt 7.12 with real_time=-4, when the cores are busy, now and then
// hangs, or ends at once with no frame written, with no filter of ours or no
// filter at all (on two busy cores 7 runs in 30, on one busy core about half;
// alone on one core never). Such a run is stopped and run again; a run that
// writes its first frame stands, whatever it wrote.
std::string meltRetried(const std::string& environment, const std::string& command, const std::string& firstFrame) {
    return "(for attempt in 1 2 3 4 5 6 7 8; do " + environment + "timeout 10 " + command +
           "; status=$?; [ $status -ne 124 ] && [ -e '" + firstFrame +
           "' ] && break; echo 'melt wrote nothing; run again' >&2; done; exit $status)";
}

// The environment every host runs in: our plug-in's folder, a GStreamer
// registry of the test's own (it caches the frei0r elements it finds), and,
// in the sanitizer build, the sanitizers' runtime the plug-in needs.
std::string hostEnvironment(const std::filesystem::path& folder) {
    std::string environment = "FREI0R_PATH='" SPECKORA_PLUGIN_DIR "' GST_REGISTRY='" +
                              (folder / "registry.bin").string() + "' ";
#ifdef SPECKORA_SANITIZER_PRELOAD
    environment += "LD_PRELOAD='" SPECKORA_SANITIZER_PRELOAD "' ASAN_OPTIONS=detect_leaks=0 ";
#endif
    return environment;
}

plughost::Image sequenceFrame(int width, int height, int frame, bool alpha) {
    plughost::Image image{width, height, {}, alpha ? 4 : 3};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            image.pixels.push_back(static_cast<uint8_t>((x * 3 + y + frame * 17) % 256));
            image.pixels.push_back(static_cast<uint8_t>((y * 5 + frame * 29) % 256));
            image.pixels.push_back(static_cast<uint8_t>(40 + (x + y * 2) % 200));
            if (alpha) image.pixels.push_back(static_cast<uint8_t>((x * 4 + y * 2) % 256));
        }
    return image;
}

// MLT needs a profile of the frames' own size, or it scales them.
void writeMeltProfile(const std::filesystem::path& path, int width, int height, int framesPerSecond) {
    std::ofstream profile(path);
    profile << "description=sequence\nframe_rate_num=" << framesPerSecond << "\nframe_rate_den=1\nwidth=" << width
            << "\nheight=" << height
            << "\nprogressive=1\nsample_aspect_num=1\nsample_aspect_den=1\ndisplay_aspect_num=" << width
            << "\ndisplay_aspect_den=" << height << "\ncolorspace=601\n";
}

}  // namespace

const char* hostName(HostProgram program) {
    switch (program) {
        case HostProgram::Ffmpeg: return "ffmpeg";
        case HostProgram::Melt: return "melt";
        case HostProgram::Gstreamer: return "gst-launch-1.0";
    }
    return "";
}

bool hostRunsHere(HostProgram program) {
#ifdef SPECKORA_SANITIZER_PRELOAD
    return program != HostProgram::Melt;
#else
    (void)program;
    return true;
#endif
}

SequenceFolder::SequenceFolder(int width, int height, int frames, bool alpha, int framesPerSecond)
    : width_(width), height_(height), frames_(frames), alpha_(alpha), framesPerSecond_(framesPerSecond) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    for (char& c : name)
        if (c == '/') c = '-';
    // The process id too: other builds of the tree may run the same test at once.
    folder_ = std::filesystem::temp_directory_path() /
              ("speckora-frei0r-" + name + "-" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::string error;
    for (int i = 1; i <= frames; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "in_%04d.png", i);
        EXPECT_TRUE(plughost::writePNGFile(path(file).string(), sequenceFrame(width, height, i, alpha), error))
            << error;
    }
    writeMeltProfile(path("profile"), width, height, framesPerSecond);
}

SequenceFolder::~SequenceFolder() { std::filesystem::remove_all(folder_); }

ProgramRun SequenceFolder::shell(const std::string& command) const {
    const std::string line = "cd '" + folder_.string() + "' && " + command + " >.stdout 2>.stderr";
    int status = std::system(line.c_str());
    std::ifstream in(path(".stderr"), std::ios::binary);
    std::ostringstream err;
    err << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), err.str()};
}

ProgramRun SequenceFolder::plughost(const std::string& output, const std::string& arguments) const {
    return shell(std::string(kTimeout) + "'" PLUGHOST_TOOL "' grain in_%04d.png " + output + " --frames 1-" +
                 std::to_string(frames_) + " --fps " + std::to_string(framesPerSecond_) + " " + arguments);
}

ProgramRun SequenceFolder::host(HostProgram program, const HostParameters& parameters,
                                const std::string& output) const {
    const std::string run = hostEnvironment(folder_) + kTimeout;
    const std::string pixels = alpha_ ? "rgba" : "rgb24";
    const std::string rate = std::to_string(framesPerSecond_);
    switch (program) {
        case HostProgram::Ffmpeg: {
            std::string filter = "frei0r=speckora";
            if (!parameters.ffmpeg.empty()) filter += ":" + parameters.ffmpeg;
            return shell(run + "ffmpeg -nostdin -v error -y -framerate " + rate + " -i in_%04d.png -vf '" + filter +
                         "' -pix_fmt " + pixels + " " + output);
        }
        case HostProgram::Melt:
            // Four threads, one instance each, frames out of order.
            return shell(meltRetried(
                hostEnvironment(folder_),
                "melt -silent -profile \"$PWD/profile\" pixbuf:in_%04d.png out=" + std::to_string(frames_ - 1) +
                    " -filter frei0r.speckora " + parameters.melt + " -consumer avformat:" + output +
                    " vcodec=png pix_fmt=" + pixels + " real_time=-4",
                frameFile(output, 1)));
        case HostProgram::Gstreamer:
            return shell(run + "gst-launch-1.0 -q multifilesrc location=in_%04d.png index=1 stop-index=" +
                         std::to_string(frames_) + " caps=image/png,framerate=" + rate +
                         "/1 ! pngdec ! videoconvert ! frei0r-filter-speckora " + parameters.gstreamer +
                         " ! videoconvert ! pngenc ! multifilesink index=1 location=" + output);
    }
    return {-1, "no such host"};
}

plughost::Image SequenceFolder::frame(const std::string& pattern, int frame) const {
    plughost::Image image;
    std::string error;
    EXPECT_TRUE(plughost::readImage(path(frameFile(pattern, frame)).string(), alpha_ ? 4 : 3, image, error)) << error;
    return image;
}

}  // namespace frei0r_test
