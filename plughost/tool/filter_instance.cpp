#include "plughost/tool/filter_instance.h"

#include "plughost/files/input_file.h"
#include "plughost/files/output_file.h"
#include "plughost/filter/settings_loading.h"
#include "plughost/services/memory_states.h"
#include "plughost/tool/grain_setting_list.h"
#include "plughost/tool/settings_forms.h"
#include "plughost/tool/verbs.h"

bool openFilter(FilterInstance& filter, const std::string& module, std::string& error) {
    if (!filter.module.open(resolveModulePath(module))) return error = filter.module.error(), false;
    int result = filter.module.activate("ImageFilterHandler", "Speckora", 2, &filter.handler);
    if (result != 0) return error = "Speckora activation returned " + std::to_string(result), false;
    const char* createError = nullptr;
    filter.instance = filter.handler.create(&createError);
    if (!filter.instance) return error = createError ? createError : "create failed", false;
    return true;
}

bool parseSets(const FilterInstance& filter, const std::vector<std::string>& texts,
               std::vector<plughost::FilterSetting>& sets, std::string& error) {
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
        std::string block, note;
        if (!settingsFileBlock(bytes, block, note, error))
            return error = "settings " + settingsPath + ": " + error, false;
        if (!note.empty()) verbWarning("grain", settingsPath + ": " + note);
        std::vector<std::string> warnings;
        if (!checkFileSettings(plughost::blockLines(block), warnings, error))
            return error = "settings " + settingsPath + ": " + error, false;
        for (const std::string& warning : warnings) verbWarning("grain", "settings " + settingsPath + ": " + warning);
        if (!plughost::loadSettingsBytes(filter.handler, filter.instance, host, block, "settings " + settingsPath,
                                         error))
            return false;
    }
    return plughost::loadSettingsList(filter.handler, filter.instance, host, sets, "--set", error);
}

bool writeFilterSettings(const FilterInstance& filter, const std::string& path, std::string& error) {
    plughost::MemorySaveState saver(kStateBinary);
    filter.handler.save(filter.instance, saver.state());
    return plughost::writeOutputFile(path, settingsFileBytes(saver.bytes(), wantsTextSettings(path)), error);
}
