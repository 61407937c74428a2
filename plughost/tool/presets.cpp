/*
 * Finds and lists presets by reading the preset folder anew on each call. A user's name becomes a
 * path only after it equals the stem of a listed file, so a name with folder parts such as "../x"
 * matches nothing. The listing uses the same names and takes each description from the file's
 * first comment.
 */
#include "plughost/tool/presets.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "plughost/files/input_file.h"
#include "plughost/loading/module_file.h"
#include "plughost/services/printable_text.h"
#include "plughost/tool/verbs.h"

namespace {

constexpr std::string_view kPresetExtension = ".grain";

std::vector<std::string> presetNames() {
    std::vector<std::string> names;
    // With the error code, a folder that can't be opened gives an empty list instead of an
    // exception.
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(presetFolder(), code))
        if (entry.path().extension() == kPresetExtension) names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the list and the error message steady.
    std::sort(names.begin(), names.end());
    return names;
}

// The text of the file's first comment line, in either form of the file.
std::string presetDescription(const std::string& path) {
    std::string bytes, error;
    // A file that can't be read stays in the list, just without a description.
    if (!plughost::readInputFile(path, kLargestSettingsFile, bytes, error)) return "";
    for (size_t start = 0; start < bytes.size();) {
        // A line may end in a null or a newline. The explicit length 2 is needed, since a plain C
        // string would end at the null.
        size_t end = bytes.find_first_of(std::string_view("\0\n", 2), start);
        if (end == std::string::npos) end = bytes.size();
        std::string_view line = std::string_view(bytes).substr(start, end - start);
        const size_t text = line.find_first_not_of(" \t");
        if (text != std::string_view::npos && line[text] == '#') {
            // "## Soft look" gives "Soft look". A bare "#" gives an empty description and still
            // ends the search.
            const size_t words = line.find_first_not_of("# \t", text);
            line.remove_prefix(words == std::string_view::npos ? line.size() : words);
            if (line.ends_with('\r')) line.remove_suffix(1);
            return plughost::printableText(std::string(line));
        }
        start = end + 1;
    }
    return "";
}

std::string presetFile(const std::string& name) {
    return (std::filesystem::path(presetFolder()) / (name + std::string(kPresetExtension))).string();
}

}  // namespace

std::string presetFolder() { return plughost::besideExecutable("presets"); }

bool presetPath(const std::string& name, std::string& path, std::string& error) {
    std::string stem = name;
    // "fine.grain" and "fine" both look for the stem "fine".
    if (stem.ends_with(kPresetExtension)) stem.resize(stem.size() - kPresetExtension.size());
    const std::vector<std::string> names = presetNames();
    if (std::find(names.begin(), names.end(), stem) != names.end()) return path = presetFile(stem), true;
    std::string known;
    for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
    error = "--preset: there is no preset named '" + plughost::printableText(name) + "' in " + presetFolder();
    error += known.empty() ? " (the folder holds none)" : " (there are: " + known + ")";
    return false;
}

std::string presetListText() {
    std::string text;
    for (const std::string& name : presetNames()) {
        std::string line = "  " + name;
        // Pads to column 18, but keeps at least two spaces after a longer name.
        line.resize(std::max<size_t>(line.size() + 2, 18), ' ');
        text += line + presetDescription(presetFile(name)) + "\n";
    }
    if (text.empty()) text = "  (none)\n";
    return "presets in " + presetFolder() + ":\n" + text;
}
