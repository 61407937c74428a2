// plughost panel grain: opens the Speckora filter's own panel window (win32,
// on the display tools/wine-run gives it), waits for its first paint, writes
// a picture of it, optionally of the about panel too, and presses Continue.
#include <cstdio>
#include <string>
#include <vector>

#include "plughost/tool/verbs.h"

#if defined(_WIN32)
#include "plughost/images/image_files.h"
#include "plughost/scripted_user/scripted_user.h"
#include "plughost/tool/filter_instance.h"
#endif

namespace {

struct GrainPanelOptions {
    std::string settingsPath;
    std::vector<std::string> sets;
    std::string pngPath, aboutPath;
};

bool parseOptions(std::span<const std::string> args, GrainPanelOptions& o) {
    if (args.size() % 2 != 0) return false;
    for (size_t i = 0; i < args.size(); i += 2) {
        if (args[i] == "--settings") o.settingsPath = args[i + 1];
        else if (args[i] == "--set") o.sets.push_back(args[i + 1]);
        else if (args[i] == "--png") o.pngPath = args[i + 1];
        else if (args[i] == "--about") o.aboutPath = args[i + 1];
        else return false;
    }
    return !o.pngPath.empty();
}

int fail(const std::string& message) { return verbFailure("panel", message); }

#if defined(_WIN32)

bool writePicture(const std::string& path, const plughost::WindowPicture& picture, std::string& error) {
    if (picture.pixels.empty()) return error = "no picture of the panel to write to " + path, false;
    plughost::Image image{picture.width, picture.height, {}, 3};
    image.pixels.reserve(picture.pixels.size() * 3);
    for (uint32_t pixel : picture.pixels) {
        image.pixels.push_back(static_cast<uint8_t>(pixel >> 16));
        image.pixels.push_back(static_cast<uint8_t>(pixel >> 8));
        image.pixels.push_back(static_cast<uint8_t>(pixel));
    }
    return plughost::writePNGFile(path, image, error);
}

// A user who waits a moment for the panel to react to a click.
void waitAMoment(std::vector<plughost::UserStep>& steps) {
    for (int i = 0; i < 10; ++i) steps.push_back(plughost::callWith([](void*) {}));
}

// Pictures first, then Continue: the buttons, and the backquote key (which
// acts as Continue) for a panel that is still open after its button.
std::vector<plughost::UserStep> userSteps(const GrainPanelOptions& o, plughost::WindowPicture& panel,
                                          plughost::WindowPicture& about) {
    std::vector<plughost::UserStep> steps{plughost::captureInto(panel)};
    if (!o.aboutPath.empty()) {
        steps.push_back(plughost::clickAt(2, 2));
        steps.push_back(plughost::captureInto(about));
        steps.push_back(plughost::clickAt(plughost::kAboutContinueX, plughost::kAboutContinueY));
        waitAMoment(steps);
    }
    steps.push_back(plughost::pressContinue());
    for (int i = 0; i < 2; ++i) {
        waitAMoment(steps);
        steps.push_back(plughost::typeText("`"));
    }
    return steps;
}

int runOnWin32(const GrainPanelOptions& o) {
    plughost::Host host;
    host.messages.setEcho(true);
    if (!host.mainWindow.handle()) return fail("no display to open the panel on (run under tools/wine-run with WINE_RUN_SCREEN)");
    FilterInstance filter;
    std::string error;
    std::vector<plughost::FilterSetting> sets;
    if (!openFilter(filter, "grain", error)) return fail(error);
    if (!parseSets(filter, o.sets, sets, error)) return fail(error);
    if (!loadFilterSettings(filter, host, o.settingsPath, sets, error)) return fail(error);
    ActivateFunc activate = filter.module.findServer("ImageFilterInterface", "Speckora");
    if (!activate) return fail("Speckora has no interface");

    plughost::WindowPicture panel, about;
    int result = 0;
    {
        plughost::ScriptedUser user(userSteps(o, panel, about));
        result = activate(2, plughost::hostGlobalLookup, filter.instance, nullptr);
    }
    if (result != 0) return fail("Speckora interface activation returned " + std::to_string(result));
    if (!writePicture(o.pngPath, panel, error)) return fail(error);
    std::printf("Speckora panel written to %s\n", o.pngPath.c_str());
    if (o.aboutPath.empty()) return 0;
    if (about.width != 324) return fail("the about panel did not open");
    if (!writePicture(o.aboutPath, about, error)) return fail(error);
    std::printf("Speckora about panel written to %s\n", o.aboutPath.c_str());
    return 0;
}

#endif

}  // namespace

int runGrainPanelVerb(std::span<const std::string> args) {
    GrainPanelOptions options;
    if (!parseOptions(args, options)) {
        std::fprintf(stderr, "usage: plughost panel grain [--settings FILE] [--set NAME=VALUE]... --png OUT.png "
                             "[--about ABOUT.png]\n");
        return 2;
    }
#if defined(_WIN32)
    return runOnWin32(options);
#else
    return fail("the grain panel is a win32 window: run WINE_RUN_SCREEN=1024x768 tools/wine-run "
                "build/win32/bin/plughost.exe panel grain ...");
#endif
}
