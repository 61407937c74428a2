// A Speckora instance from the grain module file, with its settings from a
// parameter file and "NAME=VALUE" texts, for the verbs that use the filter.
#pragma once

#include <string>
#include <vector>

#include "host/image_filter.h"
#include "plughost/filter/filter_settings.h"
#include "plughost/host/host.h"
#include "plughost/loading/module_file.h"

struct FilterInstance {
    plughost::ModuleFile module;
    ImageFilterHandler handler{};
    void* instance = nullptr;
    ~FilterInstance() {
        if (instance) handler.destroy(instance);
    }
};

// Loads the module (by name or path), activates the handler and creates an instance.
bool openFilter(FilterInstance& filter, const std::string& module, std::string& error);

// The "NAME=VALUE" texts checked against the controls a fresh instance saves
// and the ranges the panel enforces; a value beyond an open end of a range
// is warned about.
bool parseSets(const FilterInstance& filter, const std::vector<std::string>& texts,
               std::vector<plughost::FilterSetting>& sets, std::string& error);

// The parameter file (none when the path is empty), then the settings, each
// loaded as a block; the module's rejection becomes the error.
bool loadFilterSettings(FilterInstance& filter, plughost::Host& host, const std::string& settingsPath,
                        const std::vector<plughost::FilterSetting>& sets, std::string& error);

// The instance's settings saved to a file through a temporary one: in the
// panel's form, or as plain text lines for a name ending in .txt.
bool writeFilterSettings(const FilterInstance& filter, const std::string& path, std::string& error);
