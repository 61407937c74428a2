// Debian's ffmpeg, melt and gst-launch-1.0 run on a short image sequence
// with speckora.so, in a folder of the test's own, beside plughost grain on
// the same files.
#pragma once

#include <filesystem>
#include <string>

#include "plughost/picture/image.h"

namespace frei0r_test {

enum class HostProgram { Ffmpeg, Melt, Gstreamer };

// A host's frei0r parameters, as its command line takes them: ffmpeg's by
// position ("16mm|0.2"), melt's and GStreamer's by name ("SCALE=0.1").
struct HostParameters {
    std::string ffmpeg, melt, gstreamer;
};

struct ProgramRun {
    int exitCode;
    std::string err;
};

class SequenceFolder {
public:
    // A fresh folder holding in_0001.png ... of `frames` frames, RGB or
    // with an alpha channel that varies across the frame; the hosts write
    // and frame() reads the same channels.
    SequenceFolder(int width, int height, int frames, bool alpha = false, int framesPerSecond = 25);
    ~SequenceFolder();
    SequenceFolder(const SequenceFolder&) = delete;
    SequenceFolder& operator=(const SequenceFolder&) = delete;

    // plughost grain in_%04d.png OUT --frames 1-N --fps F ARGUMENTS.
    ProgramRun plughost(const std::string& output, const std::string& arguments) const;
    // The host reads in_%04d.png at F frames a second (25) and writes OUT
    // (a %04d pattern, numbered from 1) through the filter.
    ProgramRun host(HostProgram program, const HostParameters& parameters, const std::string& output) const;

    // Frame `frame` of a %04d pattern, as RGB or RGBA bytes.
    plughost::Image frame(const std::string& pattern, int frame) const;
    std::filesystem::path path(const std::string& name) const { return folder_ / name; }
    int frames() const { return frames_; }

private:
    ProgramRun shell(const std::string& command) const;

    std::filesystem::path folder_;
    int width_, height_, frames_;
    bool alpha_;
    int framesPerSecond_;
};

const char* hostName(HostProgram program);

// Whether the host runs in this build: melt hangs with the sanitizers'
// runtime loaded into it, which the sanitizer build's plug-in needs.
bool hostRunsHere(HostProgram program);

}  // namespace frei0r_test
