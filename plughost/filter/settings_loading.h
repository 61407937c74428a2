// Settings handed to a filter instance through its own load, as a host
// does: a parameter file's bytes, or a block of "NAME=VALUE" settings. The
// module's rejection becomes the error, with the line it names.
#pragma once

#include <string>
#include <vector>

#include "host/image_filter.h"
#include "plughost/filter/filter_settings.h"
#include "plughost/host/host.h"

namespace plughost {

// A parameter file's bytes; `what` names them in the error ("settings F").
bool loadSettingsBytes(const ImageFilterHandler& handler, void* instance, Host& host, const std::string& bytes,
                       const std::string& what, std::string& error);

// A block setting only the given controls, named `what` in the error; none
// given loads nothing.
bool loadSettingsList(const ImageFilterHandler& handler, void* instance, Host& host,
                      const std::vector<FilterSetting>& sets, const std::string& what, std::string& error);

}  // namespace plughost
