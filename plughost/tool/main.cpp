// plughost: runs the plug-in modules on real data, as the host would.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "plughost/files/interrupt_cleanup.h"
#include "plughost/files/standard_streams.h"
#include "plughost/filter/filter_settings.h"
#include "plughost/host/host.h"
#include "plughost/loading/module_file.h"
#include "plughost/services/memory_states.h"
#include "plughost/services/printable_text.h"
#include "plughost/tool/option_values.h"
#include "plughost/tool/filter_instance.h"
#include "plughost/tool/verbs.h"

namespace {

constexpr const char* kToolVersion = "1.1";

// `name` is compared with the first argument, `run` gets the arguments after it and its result
// becomes the exit status. `summary` is the verb's text in the usage message.
struct Verb {
    const char* name;
    int (*run)(std::span<const std::string> args);
    const char* summary;
};

// The array's size is deduced, and both the usage text and the dispatch in main loop over it, so a
// new verb needs only a row here.
constexpr std::array kVerbs{
    Verb{"grain", runGrainVerb, "grain IN OUT        grains images with the Speckora filter module"},
    Verb{"motion", runMotionVerb, "motion MODULE       evaluates a motion modifier on a scene, frame by frame"},
    Verb{"panel", runPanelVerb,
         "panel MODULE        writes a picture of a motion modifier's panel\n"
         "  panel grain         pictures the filter's own panel window (win32, under tools/wine-run)"},
    Verb{"montage", runMontageVerb, "montage -o OUT IN.. puts pictures of one height side by side"},
};

// Bare module names, turned into paths beside the tool by modulePath; printVersion reports them in
// this order.
constexpr std::array kModules{"grain", "pendulon", "rotaval", "trailmate"};

void printUsage(FILE* out) {
    std::fprintf(out, "usage: plughost VERB [OPTIONS] ...\n       plughost --help | --version\n\nverbs:\n");
    for (const Verb& verb : kVerbs) std::fprintf(out, "  %s\n", verb.summary);
    std::fprintf(out, "\n'plughost VERB --help' shows a verb's options.\n");
}

// The version line of the parameter block a fresh Speckora instance saves.
std::string grainBlockVersion() {
    plughost::Host host;
    FilterInstance filter;
    std::string error;
    // An empty result stands for a module that cannot be opened as well as for a block without a
    // version line, and printVersion then leaves the line out.
    if (!openFilter(filter, "grain", error)) return "";
    plughost::MemorySaveState saver(kStateBinary);
    filter.handler.save(filter.instance, saver.state());
    // rfind with position 0 tests only the start of the line, and 8 is the length of "VERSION "
    // with its space: "VERSION 3" gives "3".
    for (const std::string& line : plughost::blockLines(saver.bytes()))
        if (line.rfind("VERSION ", 0) == 0) return line.substr(8);
    return "";
}

// The tool's version and, for each module file beside it, its servers (and
// the grain filter's parameter block version).
int printVersion() {
    std::printf("plughost %s (module descriptor version %u)\n", kToolVersion, kModuleDescriptorVersion);
    for (const char* name : kModules) {
        std::string path = plughost::modulePath(name);
        plughost::ModuleFile module;
        // A module that cannot be loaded gets its reason printed and the loop goes on, so one
        // missing file does not hide the others or change the exit status.
        if (!module.open(path)) {
            std::printf("  %s: not loadable (%s)\n", name, plughost::printableText(module.error()).c_str());
            continue;
        }
        std::printf("  %s: %s, descriptor version %u:", name, path.c_str(), module.descriptor()->descriptorVersion);
        // The server table has no count: a row with a null className ends it.
        for (const ServerRecord* row = module.descriptor()->servers; row->className; ++row)
            std::printf(" %s %s;", row->className, row->serverName);
        std::printf("\n");
    }
    if (std::string version = grainBlockVersion(); !version.empty())
        std::printf("  Speckora saves parameter blocks of version %s\n", version.c_str());
    return 0;
}

}  // namespace

int printVerbHelp(const VerbHelp& help) {
    // The views carry their own length, so they are printed with an explicit precision instead of
    // relying on a terminating zero.
    std::printf("usage: plughost %.*s\n\n%.*s\n", static_cast<int>(help.usage.size()), help.usage.data(),
                static_cast<int>(help.about.size()), help.about.data());
    if (!help.options.empty()) std::printf("\noptions:\n%s", optionsHelp(help.options).c_str());
    std::printf("  -h, --help              shows this text\n");
    return 0;
}

// Anything with a slash or backslash is returned even if no such file exists, leaving the error to
// the loading step. A regular file of that bare name in the current folder wins over the module
// beside the tool.
std::string resolveModulePath(const std::string& nameOrPath) {
    // A path is taken as it is (a folder, such as the source tree's grain, is
    // not a module); a bare name is a module beside the tool.
    if (nameOrPath.find('/') != std::string::npos || nameOrPath.find('\\') != std::string::npos ||
        std::filesystem::is_regular_file(nameOrPath))
        return nameOrPath;
    return plughost::modulePath(nameOrPath);
}

int main(int argc, char** argv) {
    // Both calls come before any output or verb, so the checks and the interrupt cleanup are in
    // place when the first file is written.
    plughost::checkStandardStreams("plughost");
    plughost::removeTemporaryFilesOnInterrupt("plughost");
    std::vector<std::string> args(argv + 1, argv + argc);
    // Usage shown because of a mistake goes to standard error with status 2; usage that was asked
    // for goes to standard output with status 0.
    if (args.empty()) {
        printUsage(stderr);
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printUsage(stdout);
        return 0;
    }
    if (args[0] == "--version") return printVersion();
    // The verb gets a view of `args` without its own name: "grain a.png b.png" passes on "a.png"
    // and "b.png". `args` must stay alive and unchanged while the verb runs.
    for (const Verb& verb : kVerbs)
        if (args[0] == verb.name) return verb.run(std::span<const std::string>(args).subspan(1));
    std::fprintf(stderr, "plughost: unknown verb '%s'\n\n", plughost::printableText(args[0]).c_str());
    printUsage(stderr);
    return 2;
}
