// The plughost tool's verbs: each takes the arguments after its name.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "plughost/tool/command_line.h"

int runMotionVerb(std::span<const std::string> args);
int runGrainVerb(std::span<const std::string> args);
int runPanelVerb(std::span<const std::string> args);
int runGrainPanelVerb(std::span<const std::string> args);
int runMontageVerb(std::span<const std::string> args);

// What `plughost VERB --help` prints: the usage line, what the verb does, its options.
struct VerbHelp {
    std::string_view usage;  // after "plughost "
    std::string_view about;
    std::span<const OptionEntry> options;
};

// Prints the help on standard output; returns 0.
int printVerbHelp(const VerbHelp& help);

// Prints "plughost VERB: message" to standard error and returns 1, the
// exit code of a verb that failed.
int verbFailure(const char* verb, const std::string& message);

// The same for a command line that cannot be run as given: returns 2.
int usageFailure(const char* verb, const std::string& message);

// "plughost VERB: warning: message" on standard error; the run goes on.
void verbWarning(const char* verb, const std::string& message);

// What every verb does first: split the command line by the help's option
// table, print the help when asked, then read the verb's options. True when
// the verb goes on with `options`; false with the code to return in `status`
// (0 after the help, 2 for a command line that cannot be run as given).
template <class Options>
bool openVerb(std::span<const std::string> args, const char* verb, const VerbHelp& help,
              bool (*readOptions)(const CommandLine&, Options&, std::string&), Options& options, int& status) {
    CommandLine line;
    std::string error;
    if (!splitCommandLine(args, help.options, line, error)) return status = usageFailure(verb, error), false;
    if (line.help) return status = printVerbHelp(help), false;
    if (!readOptions(line, options, error)) return status = usageFailure(verb, error), false;
    return true;
}

// A module named by path, or by its name beside the tool.
std::string resolveModulePath(const std::string& nameOrPath);

// Ceilings far above any valid file of each kind.
inline constexpr size_t kLargestSettingsFile = size_t{1} << 20;
inline constexpr size_t kLargestSceneFile = size_t{16} << 20;
