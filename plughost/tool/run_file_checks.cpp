/*
 * Lists the paths a run reads and writes, each with the label that names it, and turns the check's
 * verdict into an exit code. The grain list follows the frames in order and touches the disk only
 * to find where a sequence ends. Callers may add to a list before checking it, as the panel verb
 * does with its picture.
 */
#include "plughost/tool/run_file_checks.h"

#include <filesystem>

#include "plughost/tool/verbs.h"

namespace {

// Gives "IN, frame 12" in a sequence and plain "IN" for a single image.
std::string frameWhat(const char* part, const GrainOptions& o, int frame) {
    return o.sequence ? std::string(part) + ", frame " + std::to_string(frame) : std::string(part);
}

void addModule(plughost::RunFiles& files, const std::string& module) {
    files.reads(resolveModulePath(module), "the module");
}

}  // namespace

plughost::RunFiles grainRunFiles(const GrainOptions& o) {
    plughost::RunFiles files;
    addModule(files, o.module);
    if (!o.settingsPath.empty()) files.reads(o.settingsPath, "--settings");
    if (!o.writeSettingsPath.empty()) files.writes(o.writeSettingsPath, "--write-settings");
    // Listing the settings uses no frames, so the list stops before any IN or OUT.
    if (o.listSettings) {
        files.printsToStandardOutput("the setting list");
        return files;
    }
    std::error_code code;
    for (long long frame = o.firstFrame; frame <= o.lastFrame; ++frame) {
        const int f = static_cast<int>(frame);
        const std::string input = grainFramePath(o, o.input, f);
        files.reads(input, frameWhat("IN", o, f));
        // The absent input is already listed, but its frame's output is not. A single image
        // doesn't stop here, so its OUT is listed even when IN is absent.
        if (o.sequence && !std::filesystem::exists(input, code)) break;
        if (!o.flagsPath.empty()) {
            const std::string flags = grainFramePath(o, o.flagsPath, f);
            files.reads(flags, frameWhat("--flags", o, f));
            // An absent flags file ends the sequence in the same way as an absent input.
            if (o.sequence && !std::filesystem::exists(flags, code)) break;
        }
        files.writes(grainFramePath(o, o.output, f), frameWhat("OUT", o, f));
    }
    return files;
}

// Holds inputs only; a verb that writes a file adds it itself.
plughost::RunFiles modifierRunFiles(const ModifierOptions& options) {
    plughost::RunFiles files;
    addModule(files, options.module);
    if (!options.scenePath.empty()) files.reads(options.scenePath, "--scene");
    if (!options.settingsPath.empty()) files.reads(options.settingsPath, "--settings");
    return files;
}

int runFilesFailure(const char* verb, const plughost::RunFiles& files) {
    std::string error;
    switch (files.check(error)) {
        case plughost::RunFiles::Verdict::Fine: return 0;
        case plughost::RunFiles::Verdict::Clash: return usageFailure(verb, error);
        case plughost::RunFiles::Verdict::Unwritable: return verbFailure(verb, error);
    }
    // Reached only by a verdict not named above, which counts as fine.
    return 0;
}
