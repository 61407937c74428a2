// The grain verb's command line, read into checked options before the
// module is loaded: every usage error is found here.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "plughost/images/image_files.h"
#include "plughost/tool/command_line.h"

struct GrainOptions {
    std::string module = "grain";
    std::string input, output;
    std::string settingsPath, writeSettingsPath, flagsPath;
    std::vector<std::string> sets;  // "NAME=VALUE", checked against the module's controls
    bool listSettings = false;
    int firstFrame = 0, lastFrame = 0;
    bool sequence = false;
    bool resume = false;  // skip the frames whose output is complete (resumed_frames.h)
    bool regionGiven = false;
    std::array<int, 4> region{};
    double framesPerSecond = 30.0;
    int quality = 90;                                  // JPEG's
    uint64_t maxPixels = plughost::kDefaultMaxPixels;  // of each image read
};

extern const std::span<const OptionEntry> kGrainOptions;

// The file of `frame` a name stands for: a sequence's pattern with the
// frame's number, else the name as given.
std::string grainFramePath(const GrainOptions& options, const std::string& pattern, int frame);

// False with `error` naming the option or file at fault.
bool readGrainOptions(const CommandLine& line, GrainOptions& options, std::string& error);
