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
    std::string presetName;         // --preset: a settings file of the shipped presets
    std::vector<std::string> sets;  // "NAME=VALUE", checked against the module's controls
    bool listSettings = false, listPresets = false;
    int firstFrame = 0, lastFrame = 0;
    bool sequence = false;
    bool frameGiven = false;             // --frame or --frames: the frames are not looked for on disk
    int chunkIndex = 0, chunkCount = 0;  // --chunk K/N; 0 when not given
    bool emptyChunk = false;             // the chunk holds no frame of the range: nothing to do
    int frameOffset = 0;                 // --seed: added to the frame number the module is told
    bool resume = false;                 // skip the frames whose output is complete (resumed_frames.h)
    bool regionGiven = false;
    std::array<int, 4> region{};
    double framesPerSecond = 30.0;
    int referenceHeight = 0;  // SCALE is meant at this height; 0: in pixels of every frame
    int quality = 90;         // JPEG's
    bool qualityGiven = false;
    uint64_t maxPixels = plughost::kDefaultMaxPixels;  // of each image read
    bool quiet = false;                                // no status lines or bar; warnings and errors still
};

extern const std::span<const OptionEntry> kGrainOptions;

inline constexpr const char* kChunkNeedsASequence = "--chunk needs --frames, or IN and OUT holding a %d or #### field";

// The file of `frame` a name stands for: a sequence's pattern with the
// frame's number, else the name as given.
std::string grainFramePath(const GrainOptions& options, const std::string& pattern, int frame);

// False with `error` naming the option or file at fault.
bool readGrainOptions(const CommandLine& line, GrainOptions& options, std::string& error);

// Once the range is known (given, or found on disk): the K-th of N pieces
// of it, or emptyChunk when there are fewer frames than pieces; then the
// frame offset checked against the range. False with the reason.
bool applyChunkAndOffset(GrainOptions& options, std::string& error);
