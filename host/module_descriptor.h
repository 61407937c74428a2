// The record a host reads from a module file's exported `_mod_descrip`.
//
// Contract marks used in every header of this folder:
//   required   the side named must fill the slot; the other side may call it
//              without checking for null;
//   may be null the other side checks before calling or reading;
//   default    what holds when the slot is left as the other side put it.
// Times are seconds of scene time and angles radians unless a field says
// otherwise. Every call named here comes from the host's thread, one at a
// time, unless a header says otherwise.
#pragma once

#include <cstdint>

extern "C" {

// The host's global lookup: a service record for a name, or null when the
// host has no such service (the modules check every answer). serviceName is
// read during the call only. useCode 1 keeps the service for the module's
// life (the record stays valid until the module is unloaded); 0 is a
// momentary lookup, valid until the call that made it returns. The host owns
// every record; a module never frees or writes one.
typedef void* (*GlobalFunc)(const char* serviceName, int useCode);

// An activation fills or runs a server. Before: `version` is the host's
// version of the table or panel it hands over; `global` is the lookup
// (required; a module refuses a null one); `local` is the table to fill
// (handlers: the host's own, which a module fills only up to the slots its
// version has) or the instance to edit (interfaces: one its handler's create
// made; null is refused); `serverData` is the startup token, unused.
// Returns 0 for success; any other value is all the host learns of a failure
// (a refused version, a missing service, a panel that could not open), and a
// handler table may then be left part filled, so the host must not use it.
typedef int (*ActivateFunc)(int version, GlobalFunc global, void* local, void* serverData);

// One server of the module; the module's constant data, valid while it is
// loaded.
struct ServerRecord {
    const char* className;   // required: "ItemMotionHandler", "ImageFilterInterface", ...
    const char* serverName;  // required: "LW_Pendulon", "Speckora", ...
    ActivateFunc activate;   // required; the list ends with a row of three nulls
};

// The host checks the three words before it calls anything; a module file
// whose words differ is not loaded.
struct ModuleDescriptor {
    uint32_t syncWord;           // must be kModuleSyncWord
    uint32_t descriptorVersion;  // must be kModuleDescriptorVersion
    uint32_t machineWord;        // must be kModuleMachineWord
    // Required. Called once after loading, before any activation; a null
    // token means the module cannot run and the host unloads it.
    void* (*startup)(void);
    // Required. Called once with startup's token before unloading, after the
    // last activation; instances may still be alive (a host that ends does
    // not destroy them), so the module must stop its own threads here and
    // never wait on the host.
    void (*shutdown)(void* token);
    const ServerRecord* servers;  // required; closed by {nullptr, nullptr, nullptr}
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
