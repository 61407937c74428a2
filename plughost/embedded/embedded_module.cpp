/*
 * Starts and stops the one embedded module of the process, held in gStarted under gStartLock.
 * Successful starts return the same module until a stop takes effect, which needs the count of
 * filters to be zero. After that it can be started again.
 */
#include "plughost/embedded/embedded_module.h"

#include "plughost/loading/module_file.h"

namespace plughost {

namespace {

// Made on the heap and ended only by stopEmbeddedModule: nothing may wait
// for the module's workers in a static destructor at the program's exit.
struct Started {
    EmbeddedModule module;
    ModuleFile file;
};
std::mutex gStartLock;
Started* gStarted = nullptr;

}  // namespace

EmbeddedModule* startEmbeddedModule(const ModuleDescriptor* descriptor, std::span<const EmbeddedPreset> presets,
                                    std::string& error) {
    std::lock_guard start(gStartLock);
    // A later call gets the running module, and its own descriptor and presets are ignored.
    if (gStarted) return &gStarted->module;
    auto* started = new Started;
    started->module.host = new Host;
    started->module.host->messages.setEcho(true);
    // Only a view is stored, so the caller's preset array must outlive the module.
    started->module.presets = presets;
    int result = -1;
    std::string failure;
    if (!started->file.openLinked(descriptor, "the grain module")) failure = started->file.error();
    else if ((result = started->file.activate("ImageFilterHandler", "Speckora", 2, &started->module.handler)) != 0)
        failure = "Speckora activation returned " + std::to_string(result);
    if (!failure.empty()) {
        error = failure;
        started->file.close();
        delete started->module.host;
        delete started;
        return nullptr;
    }
    gStarted = started;
    return &started->module;
}

void stopEmbeddedModule() {
    std::lock_guard start(gStartLock);
    if (!gStarted) return;
    {
        // The inner scope releases this lock before gStarted is deleted, since the mutex lives
        // inside that object.
        std::lock_guard calls(gStarted->module.lock);
        if (gStarted->module.filters > 0) return;
        gStarted->file.close();
        delete gStarted->module.host;
    }
    delete gStarted;
    gStarted = nullptr;
}

}  // namespace plughost
