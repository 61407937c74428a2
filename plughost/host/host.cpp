/*
 * Building a Host fills its service table and then makes it current, which points the service,
 * message, scene and toolkit lookups at its members. Each Host remembers the one it displaced and
 * puts it back when destroyed. Hosts therefore nest, and must end in the reverse order of their
 * creation.
 */
#include "plughost/host/host.h"

#include "plughost/host/file_request.h"
#include "plughost/loading/process_id.h"

namespace plughost {

namespace {

Host* gCurrent = nullptr;

// Stand-ins for records the modules hold but never call: each name gets
// its own distinct address.
struct OpaqueRecord {
    void* slots[16];
};
OpaqueRecord gOpaque[8];

// Null clears all five pointers, as happens when the outermost Host ends.
void makeCurrent(Host* host) {
    gCurrent = host;
    setCurrentServices(host ? &host->services : nullptr);
    setCurrentMessages(host ? &host->messages : nullptr);
    setCurrentScene(host ? &host->scene : nullptr);
    setCurrentToolkit(host ? &host->panels : nullptr);
}

}  // namespace

const char* const Host::kOpaqueServices[] = {
    "Global Render Memory", "LW Camera Info",  "LW Image List", "LW Object Info",
    "LW Bone Info",         "LW Light Info 2", "LW Light Info", nullptr,
};

// The process ID is added to a fixed base: process 0x1234 gets 0x5EC01234. previous_ must be read
// here, before makeCurrent overwrites gCurrent.
Host::Host() : systemID((uintptr_t{0x5EC0} << 16) + static_cast<uintptr_t>(processId())), previous_(gCurrent) {
    if (mainWindow.handle()) {
        display.instance = mainWindow.instance();
        display.mainWindow = mainWindow.handle();
    } else {
        // Without a window the handles are made-up numbers, the second differing by process: ID
        // 1000 gives 16000.
        display.instance = reinterpret_cast<void*>(static_cast<uintptr_t>(0x400000));
        display.mainWindow = reinterpret_cast<void*>(static_cast<uintptr_t>(processId()) << 4);
    }
    services.offer("Info Messages", const_cast<InfoMessages*>(messages.service()));
    services.offer("LW Scene Info", &scene.info);
    services.offer("LW Item Info", const_cast<ItemInfo*>(scene.itemInfo()));
    services.offer("LW Item Info 2", const_cast<ItemInfo*>(scene.itemInfo()));
    services.offer("Host Display Info", &display);
    // The number itself travels as the pointer; it is not an address to read from.
    services.offer("System ID", reinterpret_cast<void*>(systemID));
    services.offer("File Request", reinterpret_cast<void*>(requestFile));
    services.offer("LWPanelServices", panels.service());
    // Name i gets record i, so gOpaque needs at least as many records as there are names before
    // the null.
    for (int i = 0; kOpaqueServices[i]; ++i) services.offer(kOpaqueServices[i], &gOpaque[i]);
    makeCurrent(this);
}

Host::~Host() { makeCurrent(previous_); }

Host* currentHost() { return gCurrent; }

}  // namespace plughost
