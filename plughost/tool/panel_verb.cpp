// plughost panel: opens a motion modifier's panel on a scene (the example
// scene unless one is given) and writes a picture of it, as the user would
// first see it, to a PNG file.
#include <cstdio>

#include "plughost/host/host.h"
#include "plughost/scene/motion_evaluation.h"
#include "plughost/panel_toolkit/panel_picture.h"
#include "plughost/images/image_files.h"
#include "plughost/tool/modifier_instance.h"
#include "plughost/tool/verbs.h"

namespace {

// Each panel pixel becomes a block of this size, so the small font reads well.
constexpr int kPictureScale = 2;

struct PanelOptions : ModifierOptions {
    std::string pngPath;
};

bool parseOptions(std::span<const std::string> args, PanelOptions& options) {
    if (args.empty() || args.size() % 2 == 0) return false;
    options.module = args[0];
    for (size_t i = 1; i + 1 < args.size(); i += 2) {
        if (takeModifierFlag(args[i], args[i + 1], options)) continue;
        if (args[i] == "--png") options.pngPath = args[i + 1];
        else return false;
    }
    return !options.pngPath.empty();
}

int fail(const std::string& message) { return verbFailure("panel", message); }

}  // namespace

int runPanelVerb(std::span<const std::string> args) {
    if (!args.empty() && args[0] == "grain") return runGrainPanelVerb(args.subspan(1));
    PanelOptions options;
    if (!parseOptions(args, options)) {
        std::fprintf(stderr, "usage: plughost panel MODULE [--scene FILE] [--item NAME] [--settings FILE] "
                             "--png OUT.png\n");
        return 2;
    }
    ModifierRun run;
    std::string error;
    if (!startModifierRun(options, run, error)) return fail(error);
    plughost::Host& host = run.host;
    ModifierInstance& modifier = run.modifier;
    const plughost::SceneItem* item = run.item;
    // The scene is shown at its first frame before the user opens the panel,
    // so a modifier following another item has found it by name.
    int frame = host.scene.info.firstFrame;
    plughost::evaluateMotion(modifier.handler, modifier.instance, host.scene, item->id, frame,
                             frame / host.scene.info.framesPerSecond);
    ActivateFunc activate = modifier.file.findServer("ItemMotionInterface", modifier.serverName);
    if (!activate) return fail(modifier.serverName + " has no panel");

    // The user looks, the picture is taken, and the panel is closed without confirming.
    bool written = false;
    host.panels.onOpen([&](plughost::ToolkitPanel& panel) {
        plughost::Image picture = plughost::scaledImage(plughost::renderPanel(panel), kPictureScale);
        written = plughost::writePNGFile(options.pngPath, picture, error);
        panel.cancel();
    });
    int result = activate(3, plughost::hostGlobalLookup, modifier.instance, nullptr);
    if (result != 0) return fail(modifier.serverName + " interface activation returned " + std::to_string(result));
    if (host.panels.opens() == 0) return fail(modifier.serverName + " opened no panel");
    if (!written) return fail(error);
    std::printf("%s panel written to %s\n", modifier.serverName.c_str(), options.pngPath.c_str());
    return 0;
}
