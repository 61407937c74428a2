/*
 * Brings a filter instance from module file to configured state. openFilter comes first, since the
 * other functions call through the handler it fills and the instance it creates. Settings then
 * reach the module through its own load entry, first the parameter file and then the --set values,
 * so both meet the same checks in the module.
 */
#include "plughost/tool/filter_instance.h"

#include "plughost/files/input_file.h"
#include "plughost/services/memory_states.h"
#include "plughost/services/printable_text.h"
#include "plughost/tool/grain_setting_list.h"
#include "plughost/tool/verbs.h"

namespace {

bool loadSettingsState(FilterInstance& filter, plughost::Host& host, const LoadState* state, const std::string& what,
                       std::string& error) {
    // Emptied first, so the messages gathered below belong to this load and not to an earlier one.
    host.messages.clear();
    const char* message = filter.handler.load(filter.instance, state);
    if (!message) return true;
    error = what + " rejected: " + plughost::printableText(message);
    // Null from load means success; otherwise the second lines of the error messages logged during
    // the call are added as detail.
    for (const plughost::Message& m : host.messages.messages())
        if (m.kind == plughost::MessageKind::Error && !m.line2.empty())
            error += " (" + plughost::printableText(m.line2) + ")";
    return false;
}

}  // namespace

bool openFilter(FilterInstance& filter, const std::string& module, std::string& error) {
    if (!filter.module.open(resolveModulePath(module))) return error = filter.module.error(), false;
    int result = filter.module.activate("ImageFilterHandler", "Speckora", 2, &filter.handler);
    // The early returns leave instance null, which the destructor tests before it calls destroy.
    if (result != 0) return error = "Speckora activation returned " + std::to_string(result), false;
    // Starts as null so that a create that fails without giving a reason can be told apart and
    // gets a general message.
    const char* createError = nullptr;
    filter.instance = filter.handler.create(&createError);
    if (!filter.instance) return error = createError ? createError : "create failed", false;
    return true;
}

bool parseSets(const FilterInstance& filter, const std::vector<std::string>& texts,
               std::vector<plughost::FilterSetting>& sets, std::string& error) {
    // The names and values are checked against what this instance saves, so it must already exist.
    std::vector<plughost::FilterControl> controls = plughost::savedControls(filter.handler, filter.instance);
    for (const std::string& text : texts) {
        plughost::FilterSetting setting;
        std::string warning;
        if (!readSetting(text, controls, setting, warning, error)) return error = "--set " + error, false;
        if (!warning.empty()) verbWarning("grain", warning);
        sets.push_back(setting);
    }
    return true;
}

bool loadFilterSettings(FilterInstance& filter, plughost::Host& host, const std::string& settingsPath,
                        const std::vector<plughost::FilterSetting>& sets, std::string& error) {
    if (!settingsPath.empty()) {
        std::string bytes;
        if (!plughost::readInputFile(settingsPath, kLargestSettingsFile, bytes, error)) return false;
        std::vector<std::string> warnings;
        // The content is checked as lines before the module sees it, while the module itself gets
        // the untouched bytes in binary mode below.
        if (!checkFileSettings(plughost::blockLines(bytes), warnings, error))
            return error = "settings " + settingsPath + ": " + error, false;
        for (const std::string& warning : warnings) verbWarning("grain", "settings " + settingsPath + ": " + warning);
        plughost::MemoryLoadState file(plughost::MemoryLoadState::Bytes{bytes});
        if (!loadSettingsState(filter, host, file.state(), "settings " + settingsPath, error)) return false;
    }
    if (!sets.empty()) {
        // Loaded after the file, as one block in line mode. With no --set nothing is loaded, so
        // the module is not handed an empty block.
        plughost::MemoryLoadState block(plughost::blockLines(plughost::filterSettingsBlock(sets)));
        if (!loadSettingsState(filter, host, block.state(), "--set", error)) return false;
    }
    return true;
}
