// The parameter files of assets/presets, carried inside the plug-in file
// (the build writes them into a source of its own).
#pragma once

#include <span>

#include "plughost/embedded/embedded_module.h"

namespace speckora_frei0r {

std::span<const plughost::EmbeddedPreset> presets();

}  // namespace speckora_frei0r
