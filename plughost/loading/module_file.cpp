/*
 * Brings a module into the process and pairs its startup with its shutdown. open(),
 * openFreshCopy() and openLinked() each close whatever was open, obtain a descriptor and end in
 * start(), which vets it and keeps the token startup returns. Any failure goes through fail(),
 * which records the message and undoes what was done so far, so the object is either fully open or
 * empty. close() is the single way down, shared by the destructor, and tells from the handle,
 * descriptor and token how far the opening got.
 */
#include "plughost/loading/module_file.h"

#include <atomic>
#include <cstdio>
#include <filesystem>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "plughost/loading/process_id.h"
#include "plughost/services/service_table.h"

namespace plughost {

namespace {

#if defined(_WIN32)
constexpr const char* kModuleSuffix = ".p";

std::string executableDirectory() {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::filesystem::path(std::string(path, length)).parent_path().string();
}
void* loadLibrary(const std::string& path) { return reinterpret_cast<void*>(LoadLibraryA(path.c_str())); }
void* findSymbol(void* handle, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}
void unloadLibrary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }
// The system's own words for the failure ("The specified module could not
// be found."), its number when it has none.
std::string loadError() {
    // Read before any other system call, which could replace the code.
    const DWORD code = GetLastError();
    // Messages end in a line break, which the loop below trims, with trailing spaces, so that the
    // text can close a longer error line.
    char text[256] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                  sizeof text, nullptr);
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == ' '))
        text[--length] = '\0';
    return length > 0 ? std::string(text, length) : "error " + std::to_string(code);
}
#else
constexpr const char* kModuleSuffix = ".so";

std::string executableDirectory() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().string(); }
// RTLD_NOW makes a missing symbol fail here, where loadError() can report it, and not at some
// later call into the module. RTLD_LOCAL keeps the module's symbols from resolving those of
// libraries loaded later.
void* loadLibrary(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void* findSymbol(void* handle, const char* name) { return dlsym(handle, name); }
void unloadLibrary(void* handle) { dlclose(handle); }
std::string loadError() {
    const char* message = dlerror();
    return message ? message : "unknown error";
}
#endif

// The process id separates running hosts and the atomic counter separates calls within one:
// process 812 copying noise.so first gets fresh-812-0-noise.so, then fresh-812-1-noise.so.
std::string freshCopyPath(const std::string& path) {
    static std::atomic<int> counter{0};
    std::filesystem::path source(path);
    std::string name = "fresh-" + std::to_string(processId()) + "-" + std::to_string(counter++) + "-" +
                       source.filename().string();
    return (std::filesystem::temp_directory_path() / name).string();
}

}  // namespace

std::string modulePath(const std::string& name) { return besideExecutable(name + kModuleSuffix); }

std::string besideExecutable(const std::string& name) {
    // A relative name is joined to the directory; by the rules of path's operator/, an absolute
    // one replaces it.
    return (std::filesystem::path(executableDirectory()) / name).string();
}

ModuleFile::~ModuleFile() { close(); }

bool ModuleFile::fail(const std::string& message) {
    error_ = message;
    close();
    return false;
}

bool ModuleFile::open(const std::string& path) {
    close();
    handle_ = loadLibrary(path);
    // loadError() runs while the message is built, before fail() closes anything, so it still
    // describes the failed load.
    if (!handle_) return fail("cannot load " + path + ": " + loadError());
    descriptor_ = static_cast<const ModuleDescriptor*>(findSymbol(handle_, "_mod_descrip"));
    if (!descriptor_) return fail(path + " exports no _mod_descrip");
    return start(path);
}

// handle_ stays null here, so close() calls shutdown but unloads nothing. The descriptor is kept
// by pointer and must outlive its use here.
bool ModuleFile::openLinked(const ModuleDescriptor* descriptor, const std::string& name) {
    close();
    descriptor_ = descriptor;
    if (!descriptor_) return fail(name + ": no descriptor");
    return start(name);
}

// The identifying words are compared before any function pointer is called. A null token counts as
// a failed startup, and close() then skips shutdown.
bool ModuleFile::start(const std::string& path) {
    if (descriptor_->syncWord != kModuleSyncWord) return fail(path + ": bad sync word");
    if (descriptor_->descriptorVersion != kModuleDescriptorVersion) return fail(path + ": bad descriptor version");
    if (descriptor_->machineWord != kModuleMachineWord) return fail(path + ": bad machine word");
    if (!descriptor_->startup || !descriptor_->servers) return fail(path + ": incomplete descriptor");
    token_ = descriptor_->startup();
    if (!token_) return fail(path + ": startup returned null");
    return true;
}

bool ModuleFile::openFreshCopy(const std::string& path) {
    close();
    std::string copy = freshCopyPath(path);
    std::error_code failure;
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, failure);
    if (failure) return fail("cannot copy " + path + ": " + failure.message());
    bool opened = open(copy);
    // Set only after open(), whose own close() would otherwise delete the copy before loading it.
    // When open() fails, the close() below is what removes the file; the error text survives,
    // since close() leaves it alone.
    copyPath_ = copy;
    if (!opened) close();
    return opened;
}

void ModuleFile::close() {
    // Shutdown comes before unloading because its code and the descriptor live in the module's
    // image. The copy is deleted last, as Windows refuses to delete a loaded library.
    if (descriptor_ && token_ && descriptor_->shutdown) descriptor_->shutdown(token_);
    if (handle_) unloadLibrary(handle_);
    handle_ = nullptr;
    descriptor_ = nullptr;
    token_ = nullptr;
    if (!copyPath_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(copyPath_, ignored);
        copyPath_.clear();
    }
}

ActivateFunc ModuleFile::findServer(const std::string& className, const std::string& serverName) const {
    if (!descriptor_) return nullptr;
    // The table ends at a row with a null class name. A row without a server name is passed over,
    // and the first match wins.
    for (const ServerRecord* row = descriptor_->servers; row->className; ++row) {
        if (className == row->className && row->serverName && serverName == row->serverName) return row->activate;
    }
    return nullptr;
}

int ModuleFile::activate(const std::string& className, const std::string& serverName, int version, void* local) const {
    ActivateFunc activation = findServer(className, serverName);
    if (!activation) return -1;
    return activation(version, hostGlobalLookup, local, token_);
}

}  // namespace plughost
