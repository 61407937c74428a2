/*
 * Formats the directory name into one static buffer, so the returned pointer stays valid and each
 * call rewrites the text.
 */
#include "grain/tables/shared_directory_name.h"

#include <cstdint>
#include <cstdio>

#include "host/services.h"

namespace {

constexpr long kDirectoryKind = 6;

bool gNumberKnown = false;
long gHostInstanceNumber = 0;
char gName[48];

long lookUpHostInstanceNumber(GlobalFunc lookup) {
    auto* display = static_cast<const HostDisplayInfo*>(lookup("Host Display Info", 0));
    // On Windows long has 32 bits, so a 64-bit handle keeps its low half.
    if (display) return static_cast<long>(reinterpret_cast<intptr_t>(display->mainWindow));
    return static_cast<long>(reinterpret_cast<intptr_t>(lookup("System ID", 1)));
}

}  // namespace

const char* sharedDirectoryName(GlobalFunc lookup) {
    // Kept after the first lookup, so later calls with any lookup give the same name.
    if (!gNumberKnown && lookup) {
        gHostInstanceNumber = lookUpHostInstanceNumber(lookup);
        gNumberKnown = true;
    }
    std::snprintf(gName, sizeof gName, "KVM_%ld_%ld", gNumberKnown ? gHostInstanceNumber : 0L, kDirectoryKind);
    return gName;
}
