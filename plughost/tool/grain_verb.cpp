// plughost grain: runs the Speckora filter module on image files.

#include "host/image_filter.h"
#include "plughost/files/input_file.h"
#include "plughost/files/output_file.h"
#include "plughost/filter/filter_settings.h"
#include "plughost/host/host.h"
#include "plughost/services/memory_states.h"
#include "plughost/services/printable_text.h"
#include "plughost/tool/grain_frames.h"
#include "plughost/tool/grain_options.h"
#include "plughost/tool/grain_setting_list.h"
#include "plughost/tool/filter_instance.h"
#include "plughost/tool/option_values.h"
#include "plughost/tool/run_file_checks.h"
#include "plughost/tool/verbs.h"

namespace {

const VerbHelp kHelp{
    "grain IN OUT [OPTIONS]\n       plughost grain --list-settings [--settings FILE] [--set NAME=VALUE]...",
    "Grains an image with the Speckora filter module, as the host would at render time. IN is a PNG,\n"
    "JPEG, TGA or BMP file (16-bit files are read as 8 bits a channel); OUT's format follows its\n"
    "extension (.png, .tga, .bmp, .jpg). '-' is standard input or output (PNG); status lines go to\n"
    "standard error. OUT is written to a temporary file and renamed into place when complete.",
    kGrainOptions};

int fail(const std::string& message) { return verbFailure("grain", message); }

// The block is saved to memory first and handed to writeOutputFile in one piece, so the file is
// not touched until the instance has finished saving.
bool writeSettings(const FilterInstance& filter, const std::string& path, std::string& error) {
    plughost::MemorySaveState saver(kStateBinary);
    filter.handler.save(filter.instance, saver.state());
    return plughost::writeOutputFile(path, saver.bytes(), error);
}

void warnAboutFlags(const FilterInstance& filter, const GrainOptions& o) {
    // With a flags file there is nothing to warn about. Otherwise APPLY is read back from the
    // instance, not from the options, so a mode set by the settings file is noticed as well as one
    // from --set.
    if (!o.flagsPath.empty()) return;
    for (const plughost::FilterControl& control : plughost::savedControls(filter.handler, filter.instance))
        if (control.name == "APPLY" && (control.value == "2" || control.value == "3"))
            verbWarning("grain", "APPLY " + control.value +
                                     " grains only flagged surfaces, and without --flags no pixel is flagged");
}

}  // namespace

int runGrainVerb(std::span<const std::string> args) {
    GrainOptions options;
    int status = 0;
    if (!openVerb(args, "grain", kHelp, readGrainOptions, options, status)) return status;
    std::string error;
    // File conflicts are reported before the module is loaded or any image is read.
    if (int code = runFilesFailure("grain", grainRunFiles(options))) return code;

    plughost::Host host;
    host.messages.setEcho(true);
    FilterInstance filter;
    if (!openFilter(filter, options.module, error)) return fail(error);
    // Must be read before loadFilterSettings changes the instance, or the list would show the
    // loaded values as defaults.
    std::vector<plughost::FilterControl> defaults = plughost::savedControls(filter.handler, filter.instance);
    std::vector<plughost::FilterSetting> sets;
    // A bad --set is reported as a usage error, while a module or settings file that fails to load
    // is an ordinary failure.
    if (!parseSets(filter, options.sets, sets, error)) return usageFailure("grain", error);
    if (!loadFilterSettings(filter, host, options.settingsPath, sets, error)) return fail(error);
    // Listing ends the run here, after the settings are loaded, so the VALUE column shows them; no
    // frame is processed.
    if (options.listSettings) {
        printSettingList(defaults, plughost::savedControls(filter.handler, filter.instance));
        return 0;
    }
    warnAboutFlags(filter, options);
    if (!grainFrames(filter.handler, filter.instance, host, options, error)) return fail(error);
    // Reached only when grainFrames succeeded, so a failed run leaves no new settings file.
    if (!options.writeSettingsPath.empty() && !writeSettings(filter, options.writeSettingsPath, error))
        return fail(error);
    return 0;
}
