// The grain module linked into another program (a video tool, an editor)
// as a filter of its own: one module and one stand-in host for the whole
// process. The program calls from any thread; every call into the module
// is made under one lock, since the module takes one call at a time (its own
// workers still spread a frame over the cores).
#pragma once

#include <cstddef>
#include <mutex>
#include <span>
#include <string>

#include "host/image_filter.h"
#include "host/module_descriptor.h"
#include "plughost/host/host.h"

namespace plughost {

// A parameter file carried inside the program's plug-in file, by name.
struct EmbeddedPreset {
    const char* name;
    const char* bytes;
    size_t size;
};

// The process's module while it runs.
struct EmbeddedModule {
    std::mutex lock;  // held for every call into the module
    Host* host = nullptr;
    ImageFilterHandler handler{};
    std::span<const EmbeddedPreset> presets;
    int filters = 0;  // instances alive
};

// Starts the linked module at the first call; later calls return the first
// result. Null with the reason when the module does not start.
EmbeddedModule* startEmbeddedModule(const ModuleDescriptor* descriptor, std::span<const EmbeddedPreset> presets,
                                    std::string& error);

// Shuts the module down when no instance is left (the program unloads the
// plug-in); a later start begins anew.
void stopEmbeddedModule();

}  // namespace plughost
