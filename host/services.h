// The host services the modules look up by name through GlobalFunc.
#pragma once

#include <cstdint>

extern "C" {

// Item identifiers are opaque 32-bit values; 0 means no item.
typedef uint32_t ItemID;

// Item types as "LW Item Info" reports them.
enum ItemType : int { kItemObject = 0, kItemLight = 1, kItemCamera = 2, kItemBone = 3 };

// Parameter codes of every get and set call; each quantity is three doubles.
enum ParamCode : int {
    kParamPosition = 1,  // the item's own position channels
    kParamRight = 2,     // right direction vector
    kParamUp = 3,        // up direction vector
    kParamForward = 4,   // forward direction vector
    kParamRotation = 5,  // heading, pitch, bank in radians
    kParamScale = 6,
    kParamWorldPosition = 8,  // position in world coordinates
};

// "Info Messages": each takes two lines of text; either may be null.
struct InfoMessages {
    void (*info)(const char* line1, const char* line2);
    void (*error)(const char* line1, const char* line2);
    void (*warning)(const char* line1, const char* line2);
};

// "LW Scene Info".
struct SceneInfo {
    int32_t regionFirstColumn;  // render region, inclusive, in image pixels
    int32_t regionFirstRow;
    int32_t regionLastColumn;
    int32_t regionLastRow;
    int32_t firstFrame;  // the scene's frame range
    int32_t lastFrame;
    double framesPerSecond;
};

// "Host Display Info".
struct HostDisplayInfo {
    void* instance;    // the host's application instance
    void* mainWindow;  // panels open centred on it; its number names the grain module's shared memory
};

// "LW Item Info" (and "LW Item Info 2", which the modules treat alike).
struct ItemInfo {
    ItemID (*first)(int type, ItemID parent);  // bones are listed per object parent
    ItemID (*next)(ItemID item);               // 0 after the last
    int (*type)(ItemID item);                  // ItemType
    const char* (*name)(ItemID item);          // stays valid until the scene changes
    void (*param)(ItemID item, int code, double time, double out[3]);
};

// "File Request": the service record *is* this function. Returns 1 when a
// file was chosen, its full path written into result (bufferSize bytes).
typedef int (*FileRequestFunc)(const char* title, char* fileName, char* directory, char* result, int bufferSize);

// "System ID": the service pointer's value is the number itself.

}  // extern "C"
