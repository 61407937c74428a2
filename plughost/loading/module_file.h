// Loads a module file the way a host does and finds its servers.
#pragma once

#include <string>

#include "host/module_descriptor.h"

namespace plughost {

// The path of a built module file beside the running executable:
// NAME.p on win32, NAME.so natively.
std::string modulePath(const std::string& name);

// The path of a file or folder of that name beside the running executable.
std::string besideExecutable(const std::string& name);

class ModuleFile {
public:
    ModuleFile() = default;
    ~ModuleFile();
    ModuleFile(const ModuleFile&) = delete;
    ModuleFile& operator=(const ModuleFile&) = delete;

    // Loads the file, checks the descriptor and calls startup. False with
    // error() set when any step fails.
    bool open(const std::string& path);
    // Loads a private copy, so that module-wide state starts from load time
    // even when the same file is already loaded in this process.
    bool openFreshCopy(const std::string& path);
    // A module linked into this program: its descriptor is checked and its
    // startup called as for a loaded file; `name` names it in errors.
    bool openLinked(const ModuleDescriptor* descriptor, const std::string& name);
    void close();

    const std::string& error() const { return error_; }
    const ModuleDescriptor* descriptor() const { return descriptor_; }
    ActivateFunc findServer(const std::string& className, const std::string& serverName) const;

    // Activates a server with the host's global lookup; -1 when there is no such server.
    int activate(const std::string& className, const std::string& serverName, int version, void* local) const;

private:
    bool fail(const std::string& message);
    // Checks the descriptor and calls startup.
    bool start(const std::string& path);

    void* handle_ = nullptr;
    const ModuleDescriptor* descriptor_ = nullptr;
    void* token_ = nullptr;
    std::string copyPath_;
    std::string error_;
};

}  // namespace plughost
