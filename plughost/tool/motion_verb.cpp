// plughost motion: evaluates a motion modifier on a scene, frame by frame.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "host/item_motion.h"
#include "plughost/host/host.h"
#include "plughost/scene/motion_evaluation.h"
#include "plughost/tool/modifier_instance.h"
#include "plughost/tool/verbs.h"

namespace {

struct MotionOptions : ModifierOptions {
    int firstFrame = 0;
    int lastFrame = -1;
    bool framesGiven = false;
};

bool parseFrames(const std::string& text, MotionOptions& options) {
    return std::sscanf(text.c_str(), "%d-%d", &options.firstFrame, &options.lastFrame) == 2 &&
           options.lastFrame >= options.firstFrame;
}

bool parseOptions(std::span<const std::string> args, MotionOptions& options) {
    if (args.empty()) return false;
    options.module = args[0];
    for (size_t i = 1; i + 1 < args.size(); i += 2) {
        const std::string& flag = args[i];
        const std::string& value = args[i + 1];
        if (takeModifierFlag(flag, value, options)) continue;
        if (flag == "--frames") {
            if (!parseFrames(value, options)) return false;
            options.framesGiven = true;
        } else return false;
    }
    return args.size() % 2 == 1;
}

void printTable(const ItemMotionHandler& handler, void* instance, const plughost::Scene& scene, ItemID item,
                const MotionOptions& options) {
    const double degrees = 180.0 / std::numbers::pi;
    std::printf("%5s %7s %9s %9s %9s %9s %9s %9s %7s %7s %7s\n", "frame", "time", "X", "Y", "Z", "H", "P", "B",
                "SX", "SY", "SZ");
    for (int frame = options.firstFrame; frame <= options.lastFrame; ++frame) {
        double time = frame / scene.info.framesPerSecond;
        plughost::MotionResult r = plughost::evaluateMotion(handler, instance, scene, item, frame, time);
        std::printf("%5d %7.3f %9.4f %9.4f %9.4f %9.3f %9.3f %9.3f %7.3f %7.3f %7.3f\n", frame, time,
                    r.position[0], r.position[1], r.position[2], r.rotation[0] * degrees, r.rotation[1] * degrees,
                    r.rotation[2] * degrees, r.scale[0], r.scale[1], r.scale[2]);
    }
}

int fail(const std::string& message) { return verbFailure("motion", message); }

}  // namespace

int runMotionVerb(std::span<const std::string> args) {
    MotionOptions options;
    if (!parseOptions(args, options)) {
        std::fprintf(stderr, "usage: plughost motion MODULE [--scene FILE] [--item NAME] [--settings FILE] "
                             "[--frames A-B]\n");
        return 2;
    }
    ModifierRun run;
    std::string error;
    if (!startModifierRun(options, run, error)) return fail(error);
    if (!options.framesGiven) {
        options.firstFrame = run.host.scene.info.firstFrame;
        options.lastFrame = run.host.scene.info.lastFrame;
    }
    std::printf("%s on %s\n", run.modifier.serverName.c_str(), run.item->name.c_str());
    printTable(run.modifier.handler, run.modifier.instance, run.host.scene, run.item->id, options);
    return 0;
}
