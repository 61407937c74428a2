// plughost grain: runs the Speckora filter module on image files.
#include <chrono>
#include <cstdio>
#include <fstream>

#if defined(_WIN32)
#include <io.h>
#define isatty _isatty
#else
#include <unistd.h>
#endif

#include "host/image_filter.h"
#include "plughost/filter/filter_settings.h"
#include "plughost/filter/frame_image.h"
#include "plughost/host/host.h"
#include "plughost/images/image_files.h"
#include "plughost/services/memory_states.h"
#include "plughost/images/frame_pattern.h"
#include "plughost/tool/verbs.h"

namespace {

struct GrainOptions {
    std::string module = "grain";
    std::string input, output;
    std::string settingsPath, writeSettingsPath, flagsPath;
    std::vector<std::string> sets;  // "NAME=VALUE", checked against the module's controls
    int firstFrame = 0, lastFrame = 0;
    bool sequence = false;
    bool regionGiven = false;
    int region[4] = {0, 0, 0, 0};
    double framesPerSecond = 30.0;
};

int fail(const std::string& message) { return verbFailure("grain", message); }

bool parseFlag(const std::string& flag, const std::string& value, GrainOptions& o, std::string& error) {
    if (flag == "--settings") o.settingsPath = value;
    else if (flag == "--write-settings") o.writeSettingsPath = value;
    else if (flag == "--flags") o.flagsPath = value;
    else if (flag == "--module") o.module = value;
    else if (flag == "--set") o.sets.push_back(value);
    else if (flag == "--frame") {
        if (std::sscanf(value.c_str(), "%d", &o.firstFrame) != 1) return error = "bad --frame " + value, false;
        o.lastFrame = o.firstFrame;
    } else if (flag == "--frames") {
        if (std::sscanf(value.c_str(), "%d-%d", &o.firstFrame, &o.lastFrame) != 2 || o.lastFrame < o.firstFrame)
            return error = "bad --frames " + value + " (want A-B)", false;
        o.sequence = true;
    } else if (flag == "--region") {
        int* r = o.region;
        if (std::sscanf(value.c_str(), "%d,%d,%d,%d", &r[0], &r[1], &r[2], &r[3]) != 4)
            return error = "bad --region " + value + " (want X0,Y0,X1,Y1)", false;
        o.regionGiven = true;
    } else if (flag == "--fps") {
        if (std::sscanf(value.c_str(), "%lf", &o.framesPerSecond) != 1 || !(o.framesPerSecond > 0))
            return error = "bad --fps " + value, false;
    } else return error = "unknown option " + flag, false;
    return true;
}

bool parseOptions(std::span<const std::string> args, GrainOptions& o, std::string& error) {
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i].rfind("--", 0) != 0) {
            files.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) return error = args[i] + " needs a value", false;
        if (!parseFlag(args[i], args[i + 1], o, error)) return false;
        ++i;
    }
    if (files.size() != 2) return error = "give one input and one output file", false;
    o.input = files[0], o.output = files[1];
    if (o.sequence && (!isFramePattern(o.input) || !isFramePattern(o.output)))
        return error = "with --frames, both file names need one %d or %0Nd field", false;
    return true;
}

// The filter's handler table from the module file.
struct Filter {
    plughost::ModuleFile module;
    ImageFilterHandler handler{};
    void* instance = nullptr;
    ~Filter() {
        if (instance) handler.destroy(instance);
    }
};

bool loadSettingsState(Filter& filter, plughost::Host& host, const LoadState* state, const std::string& what,
                       std::string& error) {
    host.messages.clear();
    const char* message = filter.handler.load(filter.instance, state);
    if (!message) return true;
    error = what + " rejected: " + message;
    for (const plughost::Message& m : host.messages.messages())
        if (m.kind == plughost::MessageKind::Error && !m.line2.empty()) error += " (" + m.line2 + ")";
    return false;
}

bool openFilter(Filter& filter, const GrainOptions& o, std::string& error) {
    if (!filter.module.open(resolveModulePath(o.module))) return error = filter.module.error(), false;
    int result = filter.module.activate("ImageFilterHandler", "Speckora", 2, &filter.handler);
    if (result != 0) return error = "Speckora activation returned " + std::to_string(result), false;
    const char* createError = nullptr;
    filter.instance = filter.handler.create(&createError);
    if (!filter.instance) return error = createError ? createError : "create failed", false;
    return true;
}

// The --set texts checked against the controls a fresh instance saves.
bool parseSets(const Filter& filter, const GrainOptions& o, std::vector<plughost::FilterSetting>& sets,
               std::string& error) {
    std::vector<plughost::FilterControl> controls = plughost::savedControls(filter.handler, filter.instance);
    for (const std::string& text : o.sets) {
        plughost::FilterSetting setting;
        if (!plughost::parseFilterSetting(text, controls, setting, error)) return false;
        sets.push_back(setting);
    }
    return true;
}

bool prepareFilter(Filter& filter, plughost::Host& host, const GrainOptions& o,
                   const std::vector<plughost::FilterSetting>& sets, std::string& error) {
    if (!o.settingsPath.empty()) {
        std::string bytes;
        if (!readWholeFile(o.settingsPath, bytes)) return error = "cannot read " + o.settingsPath, false;
        plughost::MemoryLoadState file(plughost::MemoryLoadState::Bytes{bytes});
        if (!loadSettingsState(filter, host, file.state(), "settings " + o.settingsPath, error)) return false;
    }
    if (!o.sets.empty()) {
        plughost::MemoryLoadState block(plughost::blockLines(plughost::filterSettingsBlock(sets)));
        if (!loadSettingsState(filter, host, block.state(), "--set", error)) return false;
    }
    if (!o.writeSettingsPath.empty()) {
        plughost::MemorySaveState saver(kStateBinary);
        filter.handler.save(filter.instance, saver.state());
        std::ofstream out(o.writeSettingsPath, std::ios::binary);
        out << saver.bytes();
        if (!out) return error = "cannot write " + o.writeSettingsPath, false;
    }
    return true;
}

bool grainOneFrame(Filter& filter, plughost::Host& host, const GrainOptions& o, int frame, std::string& error) {
    std::string input = o.sequence ? expandFramePattern(o.input, frame) : o.input;
    std::string output = o.sequence ? expandFramePattern(o.output, frame) : o.output;
    plughost::Image image, flags;
    if (!plughost::readImage(input, 4, image, error)) return false;
    if (!o.flagsPath.empty()) {
        std::string flagsPath = o.sequence && isFramePattern(o.flagsPath) ? expandFramePattern(o.flagsPath, frame)
                                                                          : o.flagsPath;
        if (!plughost::readImage(flagsPath, 1, flags, error)) return false;
        if (flags.width != image.width || flags.height != image.height)
            return error = flagsPath + " is not the size of " + input, false;
    }
    plughost::FrameImage frameImage(image.width, image.height, image.pixels, flags.pixels);
    frameImage.setHasFlags((filter.handler.flags(filter.instance) & 1u) != 0);
    SceneInfo& scene = host.scene.info;
    scene.framesPerSecond = o.framesPerSecond;
    if (o.regionGiven) {
        scene.regionFirstColumn = o.region[0], scene.regionFirstRow = o.region[1];
        scene.regionLastColumn = o.region[2], scene.regionLastRow = o.region[3];
    } else {
        scene.regionFirstColumn = 0, scene.regionFirstRow = 0;
        scene.regionLastColumn = image.width - 1, scene.regionLastRow = image.height - 1;
    }
    plughost::RecordingMonitor monitor;
    monitor.printBar = isatty(2) != 0;
    FilterAccess access = frameImage.access(frame, frame / o.framesPerSecond, (frame + 1) / o.framesPerSecond,
                                            monitor.monitor());
    auto started = std::chrono::steady_clock::now();
    filter.handler.process(filter.instance, &access);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();

    plughost::Image result{image.width, image.height, frameImage.outputRGBA(), 4};
    if (!plughost::writePNGFile(output, result, error)) return false;
    std::printf("%s -> %s  %dx%d  frame %d  process %.1f ms\n", input.c_str(), output.c_str(), image.width,
                image.height, frame, ms);
    return true;
}

}  // namespace

int runGrainVerb(std::span<const std::string> args) {
    GrainOptions options;
    std::string error;
    if (!parseOptions(args, options, error)) {
        std::fprintf(stderr, "plughost grain: %s\n", error.c_str());
        return 2;
    }
    plughost::Host host;
    host.messages.setEcho(true);
    Filter filter;
    if (!openFilter(filter, options, error)) return fail(error);
    std::vector<plughost::FilterSetting> sets;
    if (!parseSets(filter, options, sets, error)) {
        std::fprintf(stderr, "plughost grain: %s\n", error.c_str());
        return 2;
    }
    if (!prepareFilter(filter, host, options, sets, error)) return fail(error);
    for (int frame = options.firstFrame; frame <= options.lastFrame; ++frame)
        if (!grainOneFrame(filter, host, options, frame, error)) return fail(error);
    return 0;
}
