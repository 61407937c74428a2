// A verb's command line split into its files and its options, checked
// against the options the verb takes, as the tool's users expect from other
// command-line tools: --name VALUE or --name=VALUE, -h or --help anywhere,
// "--" ends the options, "-" alone is a file (standard input or output).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct OptionEntry {
    std::string_view name;   // "--frames"
    std::string_view value;  // what the value looks like, "A-B"; empty for a switch
    std::string_view help;   // one line
};

struct CommandLine {
    std::vector<std::string> files;
    std::vector<std::pair<std::string, std::string>> options;  // in the order given; a switch has ""
    bool help = false;
};

// False with `error` naming the option for an unknown option or a missing
// or empty value (`--settings ""` is a slip, never a file).
bool splitCommandLine(std::span<const std::string> args, std::span<const OptionEntry> options, CommandLine& line,
                      std::string& error);

// The options' part of a verb's help text, one line each.
std::string optionsHelp(std::span<const OptionEntry> options);
