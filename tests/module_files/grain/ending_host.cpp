// A host that ends while an instance of the grain filter lives, the ways real
// hosts end: returning from main, exiting at once (a crash handler's
// ExitProcess), or unloading the module after destroying the instance, after
// shutting the module down, or with neither.
//
//     grain_ending_host ENDING FRAMES
//
// ENDING: return, exit, unload-after-destroy, unload-after-shutdown, unload.
// It processes FRAMES frames first, with workers whatever the cores. After an
// unload it waits (bounded) until the module and every thread it started are
// gone. Exit code 0, or kExitCode after "exit"; anything else is a fault.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "host/image_filter.h"
#include "host/module_descriptor.h"
#include "plughost/filter/frame_image.h"
#include "plughost/host/host.h"
#include "plughost/loading/module_file.h"
#include "plughost/services/service_table.h"
#include "tests/support/environment_setting.h"
#include "tests/support/ending_host_codes.h"
#include "tests/support/process_threads.h"

using namespace ending_host;

// A host that ends this way leaves its instance behind on purpose: the
// sanitizers' leak check (in their builds) would fail every such run.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

#if defined(_WIN32)
void* load(const std::string& path) { return reinterpret_cast<void*>(LoadLibraryA(path.c_str())); }
void* symbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
void unload(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }
bool loaded(const std::string& path) { return GetModuleHandleA(path.c_str()) != nullptr; }
[[noreturn]] void exitAtOnce(int code) { ExitProcess(static_cast<UINT>(code)); }
#else
void* load(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void* symbol(void* library, const char* name) { return dlsym(library, name); }
void unload(void* library) { dlclose(library); }
bool loaded(const std::string& path) {
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library) dlclose(library);
    return library != nullptr;
}
[[noreturn]] void exitAtOnce(int code) { std::exit(code); }
#endif

int fail(int code, const char* what) {
    std::fprintf(stderr, "grain_ending_host: %s\n", what);
    return code;
}

void processFrame(plughost::Host& host, const ImageFilterHandler& handler, void* instance) {
    constexpr int kWidth = 64, kHeight = 48;
    plughost::FrameImage frame(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) frame.setInputPixel(x, y, 90, 120, 150, 255);
    frame.resetOutput();
    SceneInfo& scene = host.scene.info;
    scene.regionFirstColumn = 0, scene.regionFirstRow = 0;
    scene.regionLastColumn = kWidth - 1, scene.regionLastRow = kHeight - 1;
    frame.setHasFlags((handler.flags(instance) & 1u) != 0);
    FilterAccess access = frame.access(0, 0.0, 1.0 / 30, nullptr);
    handler.process(instance, &access);
}

// Nothing of the module left: neither its file nor a thread it started.
bool moduleGone(const std::string& path, int threadsBefore) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kLongestUnload);
    while (loaded(path) || testing_support::processThreads() > threadsBefore) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail(kUsage, "usage: grain_ending_host ENDING FRAMES");
    const std::string ending = argv[1];
    const int frames = std::atoi(argv[2]);
    testing_support::EnvironmentSetting workers("SPECKORA_WORKERS", "3");
    plughost::Host host;
    const std::string path = plughost::modulePath("grain");
    const int threadsBefore = testing_support::processThreads();

    void* library = load(path);
    if (!library) return fail(kSetUp, "cannot load the module");
    const auto* descriptor = static_cast<const ModuleDescriptor*>(symbol(library, "_mod_descrip"));
    if (!descriptor) return fail(kSetUp, "no descriptor");
    void* token = descriptor->startup();
    ImageFilterHandler handler{};
    ActivateFunc activate = nullptr;
    for (const ServerRecord* row = descriptor->servers; row->className; ++row)
        if (std::string(row->className) == "ImageFilterHandler") activate = row->activate;
    if (!activate || activate(2, plughost::hostGlobalLookup, &handler, token) != 0) return fail(kSetUp, "no handler");
    const char* error = nullptr;
    void* instance = handler.create(&error);
    if (!instance) return fail(kSetUp, "no instance");
    for (int i = 0; i < frames; ++i) processFrame(host, handler, instance);

    if (ending == "return") return kReturned;
    if (ending == "exit") exitAtOnce(kExitCode);
    if (ending == "unload-after-destroy") {
        handler.destroy(instance);
    } else if (ending == "unload-after-shutdown") {
        descriptor->shutdown(token);
    } else if (ending != "unload") {
        return fail(kUsage, "unknown ending");
    }
    unload(library);
    // From here on nothing of the module is touched.
    if (!moduleGone(path, threadsBefore)) return fail(kLeftBehind, "the module or a thread of it is left");
    return kReturned;
}
