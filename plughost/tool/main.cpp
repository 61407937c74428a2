// plughost: runs the plug-in modules on real data, as the host would.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "plughost/loading/module_file.h"
#include "plughost/tool/verbs.h"

namespace {

struct Verb {
    const char* name;
    int (*run)(std::span<const std::string> args);
    const char* usage;
};

constexpr std::array kVerbs{
    Verb{"grain", runGrainVerb,
         "grain IN OUT [--settings FILE] [--set NAME=VALUE]... [--write-settings FILE] [--frame N]\n"
         "      [--frames A-B] [--region X0,Y0,X1,Y1] [--flags GREY_IMAGE] [--fps F] [--module PATH]\n"
         "      grains an image (PNG, JPEG, TGA or BMP in, PNG out) with the Speckora filter;\n"
         "      with --frames, IN and OUT hold a %d or %04d field for the frame number"},
    Verb{"motion", runMotionVerb,
         "motion MODULE [--scene FILE] [--item NAME] [--settings FILE] [--frames A-B]\n"
         "      evaluates a motion modifier on a scene and prints the item's motion per frame"},
    Verb{"panel", runPanelVerb,
         "panel MODULE [--scene FILE] [--item NAME] [--settings FILE] --png OUT.png\n"
         "      opens a motion modifier's panel on a scene (the example one unless given) and writes a picture of it\n"
         "  plughost panel grain [--settings FILE] [--set NAME=VALUE]... --png OUT.png [--about ABOUT.png]\n"
         "      win32 (under tools/wine-run with WINE_RUN_SCREEN): the filter's own panel window, pictured, then Continue"},
    Verb{"montage", runMontageVerb,
         "montage OUT.png IN...\n"
         "      puts pictures of one height side by side (colour only), to compare them"},
};

int usage() {
    std::fprintf(stderr, "usage: plughost VERB ...\n");
    for (const Verb& verb : kVerbs) std::fprintf(stderr, "  plughost %s\n", verb.usage);
    return 2;
}

}  // namespace

int verbFailure(const char* verb, const std::string& message) {
    std::fprintf(stderr, "plughost %s: %s\n", verb, message.c_str());
    return 1;
}

std::string resolveModulePath(const std::string& nameOrPath) {
    // A file of that name; a folder (the source tree has one called grain) is not a module.
    if (std::filesystem::is_regular_file(nameOrPath)) return nameOrPath;
    return plughost::modulePath(nameOrPath);
}

bool readWholeFile(const std::string& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    contents = buffer.str();
    return true;
}

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const Verb& verb : kVerbs) {
        if (argv[1] == std::string(verb.name)) return verb.run(args);
    }
    return usage();
}
