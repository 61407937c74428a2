#include "plughost/tool/command_line.h"

namespace {

const OptionSpec* findSpec(std::span<const OptionSpec> specs, std::string_view name) {
    for (const OptionSpec& spec : specs)
        if (spec.name == name) return &spec;
    return nullptr;
}

}  // namespace

bool splitCommandLine(std::span<const std::string> args, std::span<const OptionSpec> specs, CommandLine& line,
                      std::string& error) {
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
        std::string name = arg.substr(0, equals);
        const OptionSpec* spec = findSpec(specs, name);
        if (!spec) return error = "unknown option " + name + " (see --help)", false;
        if (spec->value.empty()) {
            if (equals != std::string::npos) return error = name + " takes no value", false;
            line.options.emplace_back(name, "");
        } else if (equals != std::string::npos) {
            line.options.emplace_back(name, arg.substr(equals + 1));
        } else {
            if (i + 1 >= args.size()) return error = name + " needs a value (" + std::string(spec->value) + ")", false;
            line.options.emplace_back(name, args[++i]);
        }
    }
    return true;
}

std::string optionsHelp(std::span<const OptionSpec> specs) {
    std::string text;
    for (const OptionSpec& spec : specs) {
        constexpr size_t kHelpColumn = 26;
        const size_t start = text.size();
        text.append("  ").append(spec.name);
        if (!spec.value.empty()) text.append(" ").append(spec.value);
        const size_t used = text.size() - start;
        if (used < kHelpColumn) text.append(kHelpColumn - used, ' ');
        else text.append("\n").append(kHelpColumn, ' ');
        text.append(spec.help).append("\n");
    }
    return text;
}
