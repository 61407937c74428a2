// plughost motion: evaluates a motion modifier on a scene, frame by frame.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "host/item_motion.h"
#include "plughost/files/standard_streams.h"
#include "plughost/host/host.h"
#include "plughost/images/image_files.h"
#include "plughost/scene/motion_evaluation.h"
#include "plughost/services/printable_text.h"
#include "plughost/tool/modifier_instance.h"
#include "plughost/tool/motion_plot.h"
#include "plughost/tool/motion_setting_list.h"
#include "plughost/tool/option_values.h"
#include "plughost/tool/run_file_checks.h"
#include "plughost/tool/verbs.h"

namespace {

// The frame range starts out empty (0 to -1) and is filled either from --frames or, once the scene
// is read, from the scene. framesGiven tells the two apart, as no frame number could serve as a
// mark for "not given".
struct MotionOptions : ModifierOptions {
    int firstFrame = 0;
    int lastFrame = -1;
    bool framesGiven = false;
    std::string plotPath;
    bool listSettings = false;
};

constexpr OptionEntry kOptions[] = {
    kSceneOption,
    kItemOption,
    kSettingsOption,
    {"--frames", "A-B", "the frames to evaluate (the scene's range unless given)"},
    {"--plot", "OUT.png", "also draws every changed channel over the frames, before and after"},
    {"--list-settings", "", "lists the module's settings with their defaults, ranges and labels, then stops"},
};

constexpr VerbHelp kHelp{"motion MODULE [OPTIONS]",
                         "Evaluates a motion modifier (pendulon, rotaval, trailmate or a module file's path)\n"
                         "on a scene and prints the item's motion per frame: position, rotation in degrees, scale.",
                         kOptions};

bool readOptions(const CommandLine& line, MotionOptions& options, std::string& error) {
    for (const auto& [flag, value] : line.options) {
        // The shared flags are tried first; a true result means the value is already stored in the
        // ModifierOptions part.
        if (takeModifierFlag(flag, value, options)) continue;
        if (flag == "--plot") {
            options.plotPath = value;
        } else if (flag == "--list-settings") {
            options.listSettings = true;
        } else if (flag == "--frames") {
            if (!parseFrameRange(value, options.firstFrame, options.lastFrame))
                return error = "--frames wants A-B with A <= B, whole numbers in the 32-bit range, not '" +
                               plughost::printableText(value) + "'",
                       false;
            options.framesGiven = true;
        }
    }
    if (line.files.size() != 1) return error = "give one module (see --help)", false;
    plughost::ImageFormat format;
    // The format itself is not kept. Testing the name here makes a wrong extension fail before any
    // frame is evaluated, not after a long run.
    if (!options.plotPath.empty() && !plughost::imageFormatForName(options.plotPath, format))
        return error = "--plot " + options.plotPath + ": unknown image format (use .png, .tga, .bmp or .jpg)", false;
    options.module = line.files[0];
    return true;
}

// Prints the modified motion alone; the own motion in the sample serves the plot. The column
// widths match the header printed by evaluateFrames, and rotation is converted from radians to
// degrees.
void printRow(const MotionSample& s) {
    const double degrees = 180.0 / std::numbers::pi;
    const plughost::MotionResult& r = s.after;
    std::printf("%5d %7.3f %9.4f %9.4f %9.4f %9.3f %9.3f %9.3f %7.3f %7.3f %7.3f\n", s.frame, s.time, r.position[0],
                r.position[1], r.position[2], r.rotation[0] * degrees, r.rotation[1] * degrees, r.rotation[2] * degrees,
                r.scale[0], r.scale[1], r.scale[2]);
}

bool finite(const plughost::MotionResult& r) {
    for (const plughost::Vec3* v : {&r.position, &r.rotation, &r.scale})
        for (double component : *v)
            if (!std::isfinite(component)) return false;
    return true;
}

// Each frame evaluated in turn, as the host renders them (a modifier may
// keep what it saw at the frame before), printed as it comes; kept only
// for a plot. Settings of finite but enormous numbers can still make a
// motion no renderer can use: the first such frame ends the run.
bool evaluateFrames(const ModifierRun& run, const MotionOptions& options, std::vector<MotionSample>& samples,
                    std::string& error) {
    std::printf("%5s %7s %9s %9s %9s %9s %9s %9s %7s %7s %7s\n", "frame", "time", "X", "Y", "Z", "H", "P", "B", "SX",
                "SY", "SZ");
    // The counter is wider than int because --frames may end at 2147483647: an int could not step
    // past that value to end the loop. Each value inside the range fits an int again.
    for (long long frame = options.firstFrame; frame <= options.lastFrame; ++frame) {
        const int f = static_cast<int>(frame);
        const double time = f / run.host.scene.info.framesPerSecond;
        // Both motions are taken at the same time value, so their difference is the modifier's
        // effect and not a shift in time.
        MotionSample sample{f, time,
                            plughost::evaluateMotion(run.modifier.handler, run.modifier.instance, run.host.scene,
                                                     run.item->id, f, time),
                            ownMotion(run.host.scene, run.item->id, time)};
        // Tested before printing and storing, so neither the table nor the plot receives a NaN or
        // infinity. Rows of earlier frames have been printed by then and stay.
        if (!finite(sample.after))
            return error = run.modifier.serverName + " gives a motion that is not a finite number at frame " +
                           std::to_string(f) + " (its settings hold numbers too large to compute with)",
                   false;
        printRow(sample);
        // Leaving the loop still returns true; runMotionVerb finds the failure through
        // standardOutputWritten, which supplies the error text.
        if (std::ferror(stdout)) break;  // the table cannot be written: the run has failed
        if (!options.plotPath.empty()) samples.push_back(std::move(sample));
    }
    return true;
}

int fail(const std::string& message) { return verbFailure("motion", message); }

}  // namespace

int runMotionVerb(std::span<const std::string> args) {
    MotionOptions options;
    int status = 0;
    if (!openVerb(args, "motion", kHelp, readOptions, options, status)) return status;
    // Answered before the file checks and before the module is started, so listing needs neither a
    // scene nor a module file that can be loaded.
    if (options.listSettings) {
        std::string list;
        if (!motionSettingListText(options.module, list))
            return usageFailure("motion", "--list-settings knows pendulon, rotaval and trailmate, not " +
                                              plughost::printableText(options.module));
        std::fputs(list.c_str(), stdout);
        return 0;
    }
    std::string error;
    plughost::RunFiles files = modifierRunFiles(options);
    // The table's use of standard output is declared along with the files, so the check below
    // knows of all the outputs before the run starts.
    files.printsToStandardOutput("the motion table");
    if (!options.plotPath.empty()) files.writes(options.plotPath, "--plot");
    if (int code = runFilesFailure("motion", files)) return code;
    // Must live until the end of the verb: run.item points into the scene held by run.host, and
    // the title of the plot still reads it after the evaluation.
    ModifierRun run;
    if (!startModifierRun(options, run, error)) return fail(error);
    if (!options.framesGiven) {
        options.firstFrame = run.host.scene.info.firstFrame;
        options.lastFrame = run.host.scene.info.lastFrame;
        // A scene's own range is bounded as --plot's is: a damaged or
        // hostile "frames" line must not print for hours.
        const long long sceneFrames = static_cast<long long>(options.lastFrame) - options.firstFrame + 1;
        if (sceneFrames > kLargestPlotRange)
            return fail("the scene's frames " + std::to_string(options.firstFrame) + " to " +
                        std::to_string(options.lastFrame) + " are " + std::to_string(sceneFrames) +
                        " frames; without --frames at most " + std::to_string(kLargestPlotRange) +
                        " are evaluated (give --frames A-B)");
    }
    std::printf("%s on %s\n", run.modifier.serverName.c_str(), run.item->name.c_str());
    // Counted again because a range from --frames skipped the block above. Such a range may have
    // any length for the table alone, but a plot keeps its samples in memory and is limited.
    const long long frames = static_cast<long long>(options.lastFrame) - options.firstFrame + 1;
    if (!options.plotPath.empty() && frames > kLargestPlotRange)
        return usageFailure("motion", "--plot draws at most " + std::to_string(kLargestPlotRange) + " frames, not " +
                                          std::to_string(frames));
    std::vector<MotionSample> samples;
    if (!evaluateFrames(run, options, samples, error)) return fail(error);
    // Checked before the plot is drawn, so a run whose table could not be written ends as a
    // failure without producing a picture.
    if (!plughost::standardOutputWritten(error, errno)) return fail(error);
    if (!options.plotPath.empty()) {
        std::string title = run.modifier.serverName + " on " + run.item->name;
        if (!writeMotionPlot(options.plotPath, title, samples, error)) return fail(error);
        // Goes to standard error so that standard output holds the table alone and can be piped or
        // redirected.
        std::fprintf(stderr, "plot written to %s\n", options.plotPath.c_str());
    }
    return 0;
}
