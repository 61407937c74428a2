// The host services the grain module keeps for its life, and their
// acquisition by the handler activation.
#pragma once

#include "grain/controls/host_link.h"
#include "host/module_descriptor.h"
#include "host/services.h"

// Zero at load; filled by the first handler activation that succeeds and
// never emptied while the module stays loaded.
struct GrainServices {
    GlobalFunc lookup;  // null: not acquired (yet)
    const InfoMessages* messages;
    void* renderMemory;           // required at activation, never called
    void* lightInfo;              // "LW Light Info 2", else "LW Light Info"; never called
    void* cameraInfo;             // never called
    void* imageList;              // never called
    FileRequestFunc fileRequest;  // may stay null: parameter files then have no requester
    void* itemInfo;               // "LW Item Info 2", else "LW Item Info"; never called
    void* objectInfo;             // never called
    void* boneInfo;               // never called
};

extern GrainServices gGrainServices;

// Results of acquireHostGlobals, as the handler activation returns them.
inline constexpr int kGlobalsAcquired = 0;
inline constexpr int kNoGlobalLookup = 2;
inline constexpr int kGrainTablesUnavailable = 2228;
// A missing required service: item information 10, object 11, bone 12,
// light 13, camera 14, image list 15, render memory 16, messages 17.
inline constexpr int kFirstMissingServiceCode = 10;

// Acquires the services once per module load (later calls return 0 at once)
// and proves that the shared grain tables can be built. On failure nothing
// is held and the next call starts again.
int acquireHostGlobals(GlobalFunc lookup);

// What every instance gets to work with: the lookup and the services acquired.
HostLink acquiredHostLink();
