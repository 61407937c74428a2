// plughost grain: runs the Speckora filter module on image files.
#include <cstdio>

#include "host/image_filter.h"
#include "plughost/files/input_file.h"
#include "plughost/files/output_file.h"
#include "plughost/filter/filter_settings.h"
#include "plughost/host/host.h"
#include "plughost/images/image_files.h"
#include "plughost/services/memory_states.h"
#include "plughost/services/printable_text.h"
#include "plughost/tool/binary_output.h"
#include "plughost/tool/grain_frames.h"
#include "plughost/tool/grain_options.h"
#include "plughost/tool/grain_setting_list.h"
#include "plughost/tool/filter_instance.h"
#include "plughost/tool/option_values.h"
#include "plughost/tool/presets.h"
#include "plughost/tool/run_file_checks.h"
#include "plughost/tool/sequence_names.h"
#include "plughost/tool/verbs.h"

namespace {

const VerbHelp kHelp{
    "grain IN OUT [OPTIONS]\n"
    "       plughost grain --list-settings [--settings FILE | --preset NAME] [--set NAME=VALUE]...\n"
    "       plughost grain --list-presets",
    "Grains an image with the Speckora filter module, as the host would at render time. IN is a PNG,\n"
    "JPEG, TGA or BMP file (16-bit files are read as 8 bits a channel); OUT's format follows its\n"
    "extension (.png, .tga, .bmp, .jpg). An input without alpha gives an output without alpha (a grey\n"
    "one gives RGB: the grain has colour). '-' is standard input or output (PNG, never a terminal);\n"
    "status lines go to standard error. OUT is written to a temporary file and renamed into place.\n"
    "\n"
    "A sequence: IN and OUT hold a frame number field, %d, %04d or #### (four digits); without\n"
    "--frames the frames are the files IN names, found on disk. A single image is frame 0 unless\n"
    "--frame N says otherwise. With ANIMATE on, the grain changes with the frame number; --seed N\n"
    "adds N to it, so two shots with the same frame numbers get other grain (with ANIMATE off the\n"
    "grain is the same at every frame and --seed changes nothing).\n"
    "\n"
    "Examples:\n"
    "  plughost grain in.png out.png --preset 16mm\n"
    "  plughost grain shot/in_####.png out/in_####.png --preset fine-luma --seed 7\n"
    "  plughost grain in.png out.jpg --set SCALE=3 --set W_CONST=6 --quality 95\n"
    "  plughost grain --list-settings --preset fine-luma --write-settings mine.txt",
    kGrainOptions};

int fail(const std::string& message) { return verbFailure("grain", message); }

// A sequence named without --frames finds its frames; the chunk and the
// offset apply once the range is known.
bool resolveFrames(GrainOptions& o, int& exitCode, std::string& error) {
    std::string found;
    exitCode = 1;
    useFrameOfSequence(o);
    if (!findSequenceFrames(o, found, error)) return false;
    exitCode = 2;
    if (!found.empty() && (!useSequenceNames(o, error) || !applyChunkAndOffset(o, error))) return false;
    if (!o.sequence && o.chunkCount > 0) return error = kChunkNeedsASequence, false;
    if (!found.empty() && !o.quiet) std::fprintf(stderr, "plughost grain: %s\n", found.c_str());
    return true;
}

// Nothing binary goes to standard output on a terminal.
bool checkStandardOutput(const GrainOptions& o, std::string& error) {
    if (!o.listSettings && !binaryOutputAllowed("OUT", o.output, error)) return false;
    return o.writeSettingsPath.empty() || binaryOutputAllowed("--write-settings", o.writeSettingsPath, error);
}

void warnAboutQuality(const GrainOptions& o) {
    plughost::ImageFormat format;
    if (o.qualityGiven && !o.listSettings && plughost::imageFormatForName(o.output, format) &&
        format != plughost::ImageFormat::Jpeg)
        verbWarning("grain", "--quality is JPEG's; " + o.output + " is not a JPEG file, so it is not used");
}

void warnAboutFlags(const FilterInstance& filter, const GrainOptions& o) {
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
    if (options.listPresets) {
        std::fputs(presetListText().c_str(), stdout);
        return 0;
    }
    if (!options.presetName.empty() && !presetPath(options.presetName, options.settingsPath, error))
        return usageFailure("grain", error);
    int exitCode = 0;
    if (!options.listSettings && !resolveFrames(options, exitCode, error))
        return exitCode == 2 ? usageFailure("grain", error) : fail(error);
    if (!checkStandardOutput(options, error)) return usageFailure("grain", error);
    warnAboutQuality(options);
    if (options.emptyChunk) {
        if (options.quiet) return 0;
        std::fprintf(stderr,
                     "plughost grain: --chunk %d/%d holds no frame of %d-%d (more pieces than frames): "
                     "nothing to do\n",
                     options.chunkIndex, options.chunkCount, options.firstFrame, options.lastFrame);
        return 0;
    }
    if (int code = runFilesFailure("grain", grainRunFiles(options))) return code;

    plughost::Host host;
    host.messages.setEcho(true);
    FilterInstance filter;
    if (!openFilter(filter, options.module, error)) return fail(error);
    std::vector<plughost::FilterControl> defaults = plughost::savedControls(filter.handler, filter.instance);
    std::vector<plughost::FilterSetting> sets;
    if (!parseSets(filter, options.sets, sets, error)) return usageFailure("grain", error);
    if (!loadFilterSettings(filter, host, options.settingsPath, sets, error)) return fail(error);
    if (options.listSettings) {
        printSettingList(defaults, plughost::savedControls(filter.handler, filter.instance));
    } else {
        warnAboutFlags(filter, options);
        if (!grainFrames(filter.handler, filter.instance, host, options, error)) return fail(error);
    }
    if (!options.writeSettingsPath.empty() && !writeFilterSettings(filter, options.writeSettingsPath, error))
        return fail(error);
    return 0;
}
