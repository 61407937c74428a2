// plughost panel grain: opens the Speckora filter's own panel window (win32,
// on the display tools/wine-run gives it), waits for its first paint, plays
// a scripted session in it if asked, writes a picture of it, optionally of
// the about panel too, presses Continue and may write the settings the
// session left.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plughost/tool/run_file_checks.h"
#include "plughost/tool/verbs.h"

#if defined(_WIN32)
#include "plughost/images/image_files.h"
#include "plughost/scripted_user/script_file.h"
#include "plughost/scripted_user/scripted_user.h"
#include "plughost/services/memory_states.h"
#include "plughost/tool/filter_instance.h"
#endif

namespace {

// An empty path means the option was not given, and later steps test for that instead of a
// separate flag. Only pngPath is required. The `sets` stay raw text here, because they can be
// parsed only against the controls of an opened module.
struct GrainPanelOptions {
    std::string settingsPath;
    std::vector<std::string> sets;
    std::string pngPath, aboutPath;
    std::string scriptPath, settingsOutPath;
};

// readOptions names every flag here but --about, which its last branch takes. A new row therefore
// needs a branch of its own, or its value would land in aboutPath.
constexpr OptionEntry kOptions[] = {
    {"--settings", "FILE", "loads a parameter file through the module's own load"},
    {"--set", "NAME=VALUE", "changes one setting (see plughost grain --list-settings); may be repeated"},
    {"--png", "OUT.png", "the picture of the panel to write"},
    {"--about", "ABOUT.png", "also opens the about panel and writes its picture"},
    {"--script", "FILE", "plays a scripted session first: click, type, key, move, drag, wait, file, continue, cancel"},
    {"--write-settings", "FILE", "writes the instance's parameter file after the panel closed"},
};

constexpr VerbHelp kHelp{"panel grain [OPTIONS] --png OUT.png",
                         "Opens the Speckora filter's own panel window (win32, on the display tools/wine-run gives\n"
                         "it with WINE_RUN_SCREEN), waits for its first paint, plays the --script session (one step\n"
                         "a line, see plughost/scripted_user/script_file.h), writes a picture of it and presses\n"
                         "Continue unless the script ended the panel.",
                         kOptions};

// A path option given twice keeps the last value, while each --set is appended in the order typed.
bool readOptions(const CommandLine& line, GrainPanelOptions& o, std::string& error) {
    for (const auto& [flag, value] : line.options) {
        if (flag == "--settings") o.settingsPath = value;
        else if (flag == "--set") o.sets.push_back(value);
        else if (flag == "--png") o.pngPath = value;
        else if (flag == "--script") o.scriptPath = value;
        else if (flag == "--write-settings") o.settingsOutPath = value;
        else o.aboutPath = value;  // --about, the only other
    }
    // The comma expression stores the reason in `error` first and then returns false, a form used
    // for failures throughout these functions.
    if (!line.files.empty()) return error = "takes no file but through its options (see --help)", false;
    if (o.pngPath.empty()) return error = "--png OUT.png is needed", false;
    return true;
}

int fail(const std::string& message) { return verbFailure("panel", message); }

#if defined(_WIN32)

// Turns the captured 32-bit pixels into three bytes each, bits 16 to 23 first and the top byte
// dropped: 0x00C08040 becomes C0, 80, 40. An empty picture is refused before any file is written.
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
    // The pause is ten steps that do nothing, so its length depends on how fast the steps are
    // played, not on a clock.
    for (int i = 0; i < 10; ++i) steps.push_back(plughost::callWith([](void*) {}));
}

// Fills `steps` from the file's text. A parse error is prefixed with the script's path, so the
// message tells which file is at fault; the old text is read before `error` is overwritten.
bool readScript(const std::string& path, std::vector<plughost::UserStep>& steps, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = "cannot read the script " + path, false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!plughost::parseUserScript(text, steps, error)) return error = path + ": " + error, false;
    return true;
}

// The script up to the step that ends the panel, a nested panel it left open
// (the about panel) closed, the pictures, then the script's own ending or
// Continue: the button, and the backquote key (which acts as Continue) for a
// panel that is still open after its button. A panel open even then is
// closed as Cancel does, and noted in `leftOpen`.
std::vector<plughost::UserStep> userSteps(const GrainPanelOptions& o, std::vector<plughost::UserStep> script,
                                          plughost::WindowPicture& panel, plughost::WindowPicture& about,
                                          bool& leftOpen) {
    // Splits the script at its first step that closes the panel. Everything from there on is held
    // back, since the pictures have to be taken while the panel is still open.
    auto ending = script.begin();
    while (ending != script.end() && !plughost::closesPanel(*ending)) ++ending;
    std::vector<plughost::UserStep> steps(script.begin(), ending);
    // With no script, or one that begins with its closing step, nothing was played that could have
    // left a nested panel open, so the pauses and the close are skipped.
    if (!steps.empty()) {
        waitAMoment(steps);
        steps.push_back(plughost::closeNestedPanel());
        waitAMoment(steps);
    }
    // The main panel is captured before the click that opens the about panel, so the second window
    // cannot appear in or replace the first picture.
    steps.push_back(plughost::captureInto(panel));
    if (!o.aboutPath.empty()) {
        steps.push_back(plughost::clickAt(2, 2));
        steps.push_back(plughost::captureInto(about));
        steps.push_back(plughost::clickAt(plughost::kAboutContinueX, plughost::kAboutContinueY));
        waitAMoment(steps);
    }
    // The script's closing step goes in together with whatever follows it. Continue is added only
    // when the script has no closing step of its own.
    if (ending != script.end()) {
        steps.insert(steps.end(), ending, script.end());
    } else {
        // One press, then twice ten idle steps and a backquote: 23 steps in all. The pauses give
        // the panel time to close before the next attempt.
        steps.push_back(plughost::pressContinue());
        for (int i = 0; i < 2; ++i) {
            waitAMoment(steps);
            steps.push_back(plughost::typeText("`"));
        }
    }
    // The callback holds a reference to the caller's flag, as the capture steps do to its
    // pictures, so those variables must outlive the returned steps.
    plughost::closeIfLeftOpen(steps, [&leftOpen] { leftOpen = true; });
    return steps;
}

// The parameter file the panel's S button would write: the block as the
// instance saves it.
bool writeSettings(const FilterInstance& filter, const std::string& path, std::string& error) {
    plughost::MemorySaveState saver(kStateBinary);
    filter.handler.save(filter.instance, saver.state());
    std::ofstream out(path, std::ios::binary);
    // A stream that failed to open ignores this write and stays failed, so the single flush test
    // below catches both a bad path and a failed write.
    out << saver.bytes();
    if (!out.flush()) return error = "cannot write the settings to " + path, false;
    return true;
}

int runOnWin32(const GrainPanelOptions& o) {
    plughost::Host host;
    host.messages.setEcho(true);
    if (!host.mainWindow.handle())
        return fail("no display to open the panel on (run under tools/wine-run with WINE_RUN_SCREEN)");
    // Declared after the host, so it is destroyed before the host on every return path.
    FilterInstance filter;
    std::string error;
    std::vector<plughost::FilterSetting> sets;
    // The order matters: the module must be open before the --set texts can be parsed against its
    // controls, and both the file and the sets are loaded before the panel opens and shows them.
    if (!openFilter(filter, "grain", error)) return fail(error);
    if (!parseSets(filter, o.sets, sets, error)) return fail(error);
    if (!loadFilterSettings(filter, host, o.settingsPath, sets, error)) return fail(error);
    ActivateFunc activate = filter.module.findServer("ImageFilterInterface", "Speckora");
    if (!activate) return fail("Speckora has no interface");
    std::vector<plughost::UserStep> script;
    if (!o.scriptPath.empty() && !readScript(o.scriptPath, script, error)) return fail(error);

    // These live outside the block below because the scripted steps write into them and they are
    // read after the user object is gone.
    plughost::WindowPicture panel, about, lastSeen;
    bool leftOpen = false;
    int result = 0;
    {
        // The user must exist before activate is called, since its steps act on the panel that
        // call opens. The block ends its life before the results are looked at.
        plughost::ScriptedUser user(userSteps(o, std::move(script), panel, about, leftOpen));
        user.keepPictureBeforeEachStep(&lastSeen);
        result = activate(2, plughost::hostGlobalLookup, filter.instance, nullptr);
    }
    // A failed activation ends the run here, before settings or pictures are written.
    if (result != 0) return fail("Speckora interface activation returned " + std::to_string(result));
    if (leftOpen)
        std::fprintf(stderr, "The panel was still open after the script and Continue: closed as Cancel does\n");
    // The settings first: they are the session's outcome, whatever became of the pictures.
    if (!o.settingsOutPath.empty()) {
        if (!writeSettings(filter, o.settingsOutPath, error)) return fail(error);
        std::fprintf(stderr, "Speckora settings written to %s\n", o.settingsOutPath.c_str());
    }
    // `panel` stays empty if the window went away before the capture step ran, for instance
    // through a script step not recognised as closing it. The last picture kept before a step then
    // stands in.
    if (panel.pixels.empty()) {
        if (lastSeen.pixels.empty()) return fail("the panel closed before it could be pictured");
        std::fprintf(stderr, "The script ended the panel: its picture shows it before the step that ended it\n");
        panel = std::move(lastSeen);
    }
    if (!writePicture(o.pngPath, panel, error)) return fail(error);
    std::fprintf(stderr, "Speckora panel written to %s\n", o.pngPath.c_str());
    if (!o.aboutPath.empty()) {
        // The width is the only test that the click really opened the about panel. The main
        // picture has been written by now and stays when this fails.
        if (about.width != 324) return fail("the about panel did not open");
        if (!writePicture(o.aboutPath, about, error)) return fail(error);
        std::fprintf(stderr, "Speckora about panel written to %s\n", o.aboutPath.c_str());
    }
    // A panel that had to be closed by force gives status 1 although the requested files were
    // written.
    return leftOpen ? 1 : 0;
}

#endif

}  // namespace

// Options and file checks run on every platform, so a wrong command line is reported the same way
// even where the panel itself cannot open.
int runGrainPanelVerb(std::span<const std::string> args) {
    GrainPanelOptions options;
    int status = 0;
    if (!openVerb(args, "panel grain", kHelp, readOptions, options, status)) return status;
    plughost::RunFiles files;
    files.reads(resolveModulePath("grain"), "the module");
    // The first pair is spelled out so the compiler can deduce the list's element type; the braces
    // after it convert to that type. Options not given are skipped.
    for (const auto& [path, what] : {std::pair{options.settingsPath, "--settings"}, {options.scriptPath, "--script"}})
        if (!path.empty()) files.reads(path, what);
    for (const auto& [path, what] : {std::pair{options.pngPath, "--png"},
                                     {options.aboutPath, "--about"},
                                     {options.settingsOutPath, "--write-settings"}})
        if (!path.empty()) files.writes(path, what);
    if (int code = runFilesFailure("panel grain", files)) return code;
#if defined(_WIN32)
    return runOnWin32(options);
#else
    return fail(
        "the grain panel is a win32 window: run WINE_RUN_SCREEN=1024x768 tools/wine-run "
        "build/win32/bin/plughost.exe panel grain ...");
#endif
}
