// The record a host reads from a module file's exported `_mod_descrip`.
#pragma once

#include <cstdint>

extern "C" {

// The host's global lookup: a service record for a name, or null when the
// host has no such service. useCode 1 keeps the service for the module's
// life (the record stays valid until the module is unloaded); 0 is a
// momentary lookup, valid until the call that made it returns.
typedef void* (*GlobalFunc)(const char* serviceName, int useCode);

// An activation fills or runs a server. 0 is success; any other value is all
// the host learns of a failure. `local` is the table to fill (handlers) or the
// instance to edit (interfaces); `serverData` is the startup token, unused.
typedef int (*ActivateFunc)(int version, GlobalFunc global, void* local, void* serverData);

struct ServerRecord {
    const char* className;   // "ItemMotionHandler", "ImageFilterInterface", ...
    const char* serverName;  // "LW_Pendulon", "Speckora", ...
    ActivateFunc activate;   // the list ends with a row of three nulls
};

struct ModuleDescriptor {
    uint32_t syncWord;           // must be kModuleSyncWord
    uint32_t descriptorVersion;  // must be kModuleDescriptorVersion
    uint32_t machineWord;        // must be kModuleMachineWord
    void* (*startup)(void);      // must return a non-null token
    void (*shutdown)(void* token);
    const ServerRecord* servers;  // closed by {nullptr, nullptr, nullptr}
};

}  // extern "C"

inline constexpr uint32_t kModuleSyncWord = 0x04121994u;
inline constexpr uint32_t kModuleDescriptorVersion = 2u;
inline constexpr uint32_t kModuleMachineWord = 0x300u;

// Marks the one symbol a module exports; define it inside extern "C" { }
// so that it stays unmangled on either target.
#if defined(_WIN32)
#define MODULE_EXPORT __declspec(dllexport)
#else
#define MODULE_EXPORT __attribute__((visibility("default")))
#endif
