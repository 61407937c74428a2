// Random panel sessions under Wine, beside the libFuzzer targets:
//
//   panel_sessions --run SECONDS --findings DIR [--seed N]
//       plays random sessions for SECONDS; each failing one is kept as
//       DIR/panel_sessions-SEED-N.txt, a script with its faults in comments
//       (one that hangs or crashes the program is kept too); prints the
//       counts tools/fuzz-run puts in its table
//   panel_sessions --replay DIR
//       plays every script kept in DIR (.txt), as the tests do
//
// After each session: the host window enabled again, the cursor shown, the
// mouse released, no panel window left, every saved value within its range,
// the saved block loading back to the same bytes, and after Cancel the
// settings from before the session.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fuzz/panel_session_generator.h"
#include "host/image_filter.h"
#include "plughost/filter/filter_settings.h"
#include "plughost/host/host.h"
#include "plughost/loading/module_file.h"
#include "plughost/scripted_user/script_file.h"
#include "plughost/scripted_user/scripted_user.h"
#include "plughost/services/memory_states.h"
#include "plughost/tool/grain_setting_list.h"
#include "tests/support/hang_watchdog.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSessionSeconds = 120;  // a session still running then has hung
constexpr int kClosingTicks = 100;    // after the last step, before the harness closes the panel
constexpr const char* kPresets[] = {"fine-luma", "coarse-luma", "16mm", "light-degrain"};

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Filter {
public:
    bool open(std::string& error) {
        if (!host.mainWindow.handle())
            return error = "no display (run under tools/wine-run with WINE_RUN_SCREEN)", false;
        if (!file.open(plughost::modulePath("grain"))) return error = file.error(), false;
        if (file.activate("ImageFilterHandler", "Speckora", 2, &handler) != 0) return error = "no handler", false;
        activate = file.findServer("ImageFilterInterface", "Speckora");
        return activate ? true : (error = "no interface", false);
    }
    std::string save(void* instance) const {
        plughost::MemorySaveState saver(kStateBinary);
        handler.save(instance, saver.state());
        return saver.bytes();
    }
    const char* load(void* instance, const std::string& block, int mode) const {
        plughost::MemoryLoadState lines(plughost::blockLines(block));
        plughost::MemoryLoadState bytes(plughost::MemoryLoadState::Bytes{block});
        return handler.load(instance, mode == kStateBinary ? bytes.state() : lines.state());
    }

    plughost::Host host;
    plughost::ModuleFile file;
    ImageFilterHandler handler{};
    ActivateFunc activate = nullptr;
};

// What the panel's user left behind, as the host sees it.
struct Played {
    bool opened = false;
    bool leftOpen = false;      // closed by the harness after the last step
    bool cancelled = false;     // the Cancel button ended the panel
    std::string before, after;  // the saved settings
};

// Whether a click or drag of the steps comes near the apply choices or
// their labels (the rows at 50 to 140, the labels from x 100 on).
bool nearTheChoices(const std::vector<plughost::UserStep>& steps) {
    const auto reaches = [](int x0, int y0, int x1, int y1) {
        return std::max(x0, x1) >= 80 && std::min(x0, x1) <= 320 && std::max(y0, y1) >= 45 && std::min(y0, y1) <= 145;
    };
    for (const plughost::UserStep& step : steps) {
        if (step.act == plughost::UserAct::Click && reaches(step.x, step.y, step.x, step.y)) return true;
        if (step.act == plughost::UserAct::Drag && reaches(step.x, step.y, step.toX, step.toY)) return true;
    }
    return false;
}

std::string applyMode(const std::string& block) {
    for (const plughost::FilterControl& control : plughost::blockControls(plughost::blockLines(block)))
        if (control.name == "APPLY") return control.value;
    return "(none)";
}

bool isCancel(const plughost::UserStep& step) {
    return step.act == plughost::UserAct::Click && step.x == plughost::kFilterCancelX &&
           step.y == plughost::kFilterCancelY;
}

Played play(Filter& filter, void* instance, std::vector<plughost::UserStep> steps) {
    Played played;
    played.before = filter.save(instance);
    void* firstPanel = nullptr;
    bool cancelOnFilterPanel = false;
    const bool endsInCancel = !steps.empty() && isCancel(steps.back());
    steps.insert(steps.begin(), plughost::callWith([&](void* window) { firstPanel = window; }));
    if (endsInCancel)
        steps.insert(steps.end() - 1,
                     plughost::callWith([&](void* window) { cancelOnFilterPanel = window == firstPanel; }));
    const size_t cancelPlayed = steps.size();
    plughost::closeIfLeftOpen(
        steps, [&] { played.leftOpen = true; }, kClosingTicks);
    {
        plughost::ScriptedUser user(std::move(steps));
        played.opened = filter.activate(2, plughost::hostGlobalLookup, instance, nullptr) == 0;
        played.cancelled = endsInCancel && cancelOnFilterPanel && user.stepsDone() >= cancelPlayed && !played.leftOpen;
    }
    // What was left in the queue goes to windows that are gone.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    played.after = filter.save(instance);
    return played;
}

void checkWindowState(const Filter& filter, std::vector<std::string>& faults) {
    if (!IsWindowEnabled(static_cast<HWND>(filter.host.mainWindow.handle())))
        faults.push_back("the host window is still disabled");
    CURSORINFO cursor{};
    cursor.cbSize = sizeof cursor;
    if (GetCursorInfo(&cursor) && !(cursor.flags & CURSOR_SHOWING)) faults.push_back("the cursor is hidden");
    if (GetCapture()) faults.push_back("the mouse is still captured");
    if (const int open = plughost::panelWindowCount()) faults.push_back(std::to_string(open) + " panel window(s) left");
}

void checkSettings(const Filter& filter, const Played& played, std::vector<std::string>& faults) {
    const std::vector<plughost::FilterControl> controls = plughost::blockControls(plughost::blockLines(played.after));
    if (controls.size() != 14) faults.push_back("the saved block has " + std::to_string(controls.size()) + " controls");
    for (const plughost::FilterControl& control : controls) {
        std::string error;
        if (!checkSettingValue(plughost::FilterSetting{control.name, control.value, control.kind}, error))
            faults.push_back("saved out of range: " + error);
    }
    const char* error = nullptr;
    void* fresh = filter.handler.create(&error);
    if (!fresh) return faults.push_back("no instance to load the saved block into");
    for (int mode : {kStateBinary, kStateLines}) {
        if (const char* message = filter.load(fresh, played.after, mode))
            faults.push_back(std::string("the saved block does not load: ") + message);
        else if (filter.save(fresh) != played.after) faults.push_back("the saved block loads back to other settings");
    }
    filter.handler.destroy(fresh);
    if (played.cancelled && played.after != played.before) faults.push_back("Cancel did not restore the settings");
}

// Plays one session from a fresh instance; its faults, none when it passed.
std::vector<std::string> runSession(Filter& filter, const std::string& script) {
    std::vector<std::string> faults;
    std::vector<plughost::UserStep> steps;
    std::string error;
    if (!plughost::parseUserScript(script, steps, error)) return {"the script does not read: " + error};
    // Each session's L button reads only what its own S button wrote.
    std::error_code ignored;
    fs::remove(panel_sessions::kSessionFile, ignored);
    const char* createError = nullptr;
    void* instance = filter.handler.create(&createError);
    if (!instance) return {"no instance"};
    const std::string preset = panel_sessions::sessionPreset(script);
    if (!preset.empty()) {
        const std::string block = fileText(fs::path(GRAIN_PRESET_DIR) / (preset + ".grain"));
        if (block.empty() || filter.load(instance, block, kStateBinary))
            faults.push_back("preset " + preset + " does not load");
    }
    const bool choicesClicked = nearTheChoices(steps);
    const Played played = play(filter, instance, std::move(steps));
    if (!played.opened) faults.push_back("the panel did not open");
    checkWindowState(filter, faults);
    checkSettings(filter, played, faults);
    if (!choicesClicked && applyMode(played.after) != applyMode(played.before))
        faults.push_back("the apply mode went from " + applyMode(played.before) + " to " + applyMode(played.after) +
                         " without a click on a choice");
    filter.handler.destroy(instance);
    return faults;
}

std::string withFaults(const std::string& script, const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += "# fault: " + fault + "\n";
    return text + script;
}

int replay(Filter& filter, const fs::path& folder) {
    std::vector<fs::path> scripts;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".txt") scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    int failed = 0;
    for (const fs::path& path : scripts) {
        testing_support::HangWatchdog watchdog(kSessionSeconds, "the session " + path.filename().string());
        const std::vector<std::string> faults = runSession(filter, fileText(path));
        std::printf("%s %s\n", faults.empty() ? "passed" : "FAILED", path.filename().string().c_str());
        for (const std::string& fault : faults) std::printf("    %s\n", fault.c_str());
        failed += !faults.empty();
    }
    std::printf("%zu sessions replayed, %d failed\n", scripts.size(), failed);
    return failed ? 1 : 0;
}

int run(Filter& filter, int seconds, const fs::path& findings, unsigned seed) {
    std::mt19937 random(seed);
    fs::create_directories(findings);
    // The sessions' own file (what their L and S buttons read and write) stays beside the findings.
    const fs::path folder = fs::absolute(findings);
    fs::current_path(folder);
    const std::vector<std::string> presets(std::begin(kPresets), std::end(kPresets));
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    long sessions = 0, failed = 0;
    while (std::chrono::steady_clock::now() < end) {
        const std::string script = panel_sessions::randomSession(random, presets);
        const fs::path kept = folder /
                              ("panel_sessions-" + std::to_string(seed) + "-" + std::to_string(sessions) + ".txt");
        // Kept before it runs: a session that hangs or crashes the program stays.
        std::ofstream(kept, std::ios::binary) << withFaults(script, {"hung or crashed the program"});
        std::vector<std::string> faults;
        {
            testing_support::HangWatchdog watchdog(kSessionSeconds, "the session " + kept.string());
            faults = runSession(filter, script);
        }
        ++sessions;
        if (faults.empty()) {
            fs::remove(kept);
            continue;
        }
        ++failed;
        std::ofstream(kept, std::ios::binary) << withFaults(script, faults);
        std::printf("finding: %s\n", kept.string().c_str());
        for (const std::string& fault : faults) std::printf("    %s\n", fault.c_str());
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("stat::number_of_executed_units: %ld\n", sessions);
    std::printf("stat::average_exec_per_sec: %.1f\n", static_cast<double>(sessions) / std::max(elapsed, 1.0));
    std::printf("%ld sessions, %ld failed\n", sessions, failed);
    return failed ? 1 : 0;
}

int usage() {
    std::fprintf(stderr, "usage: panel_sessions --run SECONDS --findings DIR [--seed N] | --replay DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Filter filter;
    std::string error;
    if (args.size() == 2 && args[0] == "--replay") {
        if (!filter.open(error)) return std::fprintf(stderr, "panel_sessions: %s\n", error.c_str()), 1;
        return replay(filter, args[1]);
    }
    if ((args.size() == 4 || args.size() == 6) && args[0] == "--run" && args[2] == "--findings") {
        const int seconds = std::atoi(args[1].c_str());
        unsigned seed = static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
        if (args.size() == 6) {
            if (args[4] != "--seed") return usage();
            seed = static_cast<unsigned>(std::strtoul(args[5].c_str(), nullptr, 10));
        }
        if (seconds <= 0) return usage();
        if (!filter.open(error)) return std::fprintf(stderr, "panel_sessions: %s\n", error.c_str()), 1;
        std::printf("panel_sessions: seed %u, %d s\n", seed, seconds);
        return run(filter, seconds, args[3], seed);
    }
    return usage();
}
