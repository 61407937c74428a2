// plughost panel: opens a motion modifier's panel on a scene (the example
// scene unless one is given) and writes a picture of it, as the user would
// first see it, to an image file.
#include <cstdio>

#include "plughost/host/host.h"
#include "plughost/images/image_files.h"
#include "plughost/panel_toolkit/panel_picture.h"
#include "plughost/scene/motion_evaluation.h"
#include "plughost/tool/modifier_instance.h"
#include "plughost/tool/run_file_checks.h"
#include "plughost/tool/verbs.h"

namespace {

// Each panel pixel becomes a block of this size, so the small font reads well.
constexpr int kPictureScale = 2;

struct PanelOptions : ModifierOptions {
    std::string pngPath;
};

constexpr OptionEntry kOptions[] = {
    kSceneOption,
    kItemOption,
    kSettingsOption,
    {"--png", "OUT.png", "the picture to write (its format follows the extension; - for standard output)"},
};

constexpr VerbHelp kHelp{"panel MODULE [OPTIONS] --png OUT.png",
                         "Opens a motion modifier's panel on a scene, shown once at its first frame, and writes a\n"
                         "picture of it as the user first sees it; the panel is then closed without confirming.",
                         kOptions};

bool readOptions(const CommandLine& line, PanelOptions& options, std::string& error) {
    for (const auto& [flag, value] : line.options)
        if (!takeModifierFlag(flag, value, options)) options.pngPath = value;  // --png, the only other
    if (line.files.size() != 1) return error = "give one module (see --help)", false;
    options.module = line.files[0];
    if (options.pngPath.empty()) return error = "--png OUT.png is needed", false;
    plughost::ImageFormat format;
    if (!plughost::imageFormatForName(options.pngPath, format))
        return error = "--png " + options.pngPath + ": unknown image format (use .png, .tga, .bmp or .jpg)", false;
    return true;
}

int fail(const std::string& message) { return verbFailure("panel", message); }

}  // namespace

int runPanelVerb(std::span<const std::string> args) {
    if (!args.empty() && args[0] == "grain") return runGrainPanelVerb(args.subspan(1));
    PanelOptions options;
    int status = 0;
    if (!openVerb(args, "panel", kHelp, readOptions, options, status)) return status;
    std::string error;
    plughost::RunFiles files = modifierRunFiles(options);
    files.writes(options.pngPath, "--png");
    if (int code = runFilesFailure("panel", files)) return code;
    ModifierRun run;
    if (!startModifierRun(options, run, error)) return fail(error);
    plughost::Host& host = run.host;
    ModifierInstance& modifier = run.modifier;
    // The scene is shown at its first frame before the user opens the panel,
    // so a modifier following another item has found it by name.
    int frame = host.scene.info.firstFrame;
    plughost::evaluateMotion(modifier.handler, modifier.instance, host.scene, run.item->id, frame,
                             frame / host.scene.info.framesPerSecond);
    ActivateFunc activate = modifier.file.findServer("ItemMotionInterface", modifier.serverName);
    if (!activate) return fail(modifier.serverName + " has no panel");

    // The user looks, the picture is taken, and the panel is closed without confirming.
    bool written = false;
    host.panels.onOpen([&](plughost::ToolkitPanel& panel) {
        plughost::Image picture = plughost::scaledImage(plughost::renderPanel(panel), kPictureScale);
        written = plughost::writeImageFile(options.pngPath, picture, 90, error);
        panel.cancel();
    });
    int result = activate(3, plughost::hostGlobalLookup, modifier.instance, nullptr);
    if (result != 0) return fail(modifier.serverName + " interface activation returned " + std::to_string(result));
    if (host.panels.opens() == 0) return fail(modifier.serverName + " opened no panel");
    if (!written) return fail(error);
    std::fprintf(stderr, "%s panel written to %s\n", modifier.serverName.c_str(), options.pngPath.c_str());
    return 0;
}
