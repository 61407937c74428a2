/*
 * Looks up the host services once, checks that the required ones are there and keeps them in one
 * shared record. The record's lookup field doubles as the marker that acquisition succeeded: later
 * calls return early on it, and a failure leaves it null so that the next call tries again.
 */
#include "grain/module/grain_services.h"

#include "grain/tables/grain_tables.h"

GrainServices gGrainServices{};

namespace {

constexpr int kKeepForModuleLife = 1;

void* keepService(GlobalFunc lookup, const char* name) { return lookup(name, kKeepForModuleLife); }

// The newer service, or the older one when the host has no newer.
void* keepNewerService(GlobalFunc lookup, const char* newer, const char* older) {
    // The older name is asked for just when the newer one yields null, so a host offering both
    // gives the newer service.
    void* service = keepService(lookup, newer);
    return service ? service : keepService(lookup, older);
}

void lookUpServices(GlobalFunc lookup, GrainServices& services) {
    services.messages = static_cast<const InfoMessages*>(keepService(lookup, "Info Messages"));
    services.renderMemory = keepService(lookup, "Global Render Memory");
    services.lightInfo = keepNewerService(lookup, "LW Light Info 2", "LW Light Info");
    services.cameraInfo = keepService(lookup, "LW Camera Info");
    services.imageList = keepService(lookup, "LW Image List");
    services.fileRequest = reinterpret_cast<FileRequestFunc>(keepService(lookup, "File Request"));
    services.itemInfo = keepNewerService(lookup, "LW Item Info 2", "LW Item Info");
    services.objectInfo = keepService(lookup, "LW Object Info");
    services.boneInfo = keepService(lookup, "LW Bone Info");
}

// The code of the first required service that is missing, or 0.
int firstMissingService(const GrainServices& services) {
    // The order fixes the result codes: a missing light service is at index 3 and gives 13. With
    // several missing, the earliest is reported. The file requester is not listed because it is
    // optional.
    const void* required[] = {services.itemInfo,   services.objectInfo, services.boneInfo,     services.lightInfo,
                              services.cameraInfo, services.imageList,  services.renderMemory, services.messages};
    for (int i = 0; i < static_cast<int>(sizeof required / sizeof required[0]); ++i) {
        if (!required[i]) return kFirstMissingServiceCode + i;
    }
    return kGlobalsAcquired;
}

}  // namespace

// Copies the pointers as they are now, so a link taken before a successful acquisition has a null
// lookup.
HostLink acquiredHostLink() {
    return HostLink{gGrainServices.lookup, gGrainServices.messages, gGrainServices.fileRequest};
}

int acquireHostGlobals(GlobalFunc lookup) {
    if (!lookup) return kNoGlobalLookup;
    if (gGrainServices.lookup) return kGlobalsAcquired;
    // Tried before anything is stored, so a failure here leaves the record untouched.
    if (acquireGrainTables(lookup) != kGrainTablesAcquired) return kGrainTablesUnavailable;
    gGrainServices.lookup = lookup;
    lookUpServices(lookup, gGrainServices);
    int missing = firstMissingService(gGrainServices);
    // Activation only proves the tables can be built; instances hold their own.
    releaseGrainTables(lookup);
    // Clearing the marker is enough for a retry: the other fields keep what was found until the
    // next call overwrites them.
    if (missing != kGlobalsAcquired) gGrainServices.lookup = nullptr;
    return missing;
}
