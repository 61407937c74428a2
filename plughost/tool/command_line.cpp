/*
 * Sorts a verb's arguments into files and options in one pass, with the verb's option table
 * deciding which names exist and which take a value. The same table produces the help text, so the
 * two cannot disagree. Failures use the comma operator: the message is assigned and false is
 * returned.
 */
#include "plughost/tool/command_line.h"

namespace {

const OptionEntry* findOption(std::span<const OptionEntry> options, std::string_view name) {
    for (const OptionEntry& option : options)
        if (option.name == name) return &option;
    return nullptr;
}

}  // namespace

bool splitCommandLine(std::span<const std::string> args, std::span<const OptionEntry> options, CommandLine& line,
                      std::string& error) {
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The size test lets "-" and an empty argument through as files.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            line.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            line.help = true;
            continue;
        }
        size_t equals = arg.find('=');
        // Without an equals sign, find gives npos and substr keeps the whole argument.
        std::string name = arg.substr(0, equals);
        const OptionEntry* option = findOption(options, name);
        if (!option) return error = "unknown option " + name + " (see --help)", false;
        if (option->value.empty()) {
            if (equals != std::string::npos) return error = name + " takes no value", false;
            line.options.emplace_back(name, "");
        } else if (equals != std::string::npos) {
            line.options.emplace_back(name, arg.substr(equals + 1));
        } else {
            if (i + 1 >= args.size())
                return error = name + " needs a value (" + std::string(option->value) + ")", false;
            // The next argument is taken whatever it looks like, so a value may start with a dash,
            // as in "--frame -5".
            line.options.emplace_back(name, args[++i]);
        }
        // Covers both spellings, "--name=" and "--name" followed by an empty argument.
        if (!option->value.empty() && line.options.back().second.empty())
            return error = name + " needs a value (" + std::string(option->value) + "), not an empty one", false;
    }
    return true;
}

std::string optionsHelp(std::span<const OptionEntry> options) {
    std::string text;
    for (const OptionEntry& option : options) {
        constexpr size_t kHelpColumn = 26;
        const size_t start = text.size();
        text.append("  ").append(option.name);
        if (!option.value.empty()) text.append(" ").append(option.value);
        const size_t used = text.size() - start;
        // The help text starts at column 26; a name and value that reach it push the help to a
        // line of its own.
        if (used < kHelpColumn) text.append(kHelpColumn - used, ' ');
        else text.append("\n").append(kHelpColumn, ' ');
        text.append(option.help).append("\n");
    }
    return text;
}
