// The host services the modules look up by name through GlobalFunc. Every
// record belongs to the host and lives as long as the use code of its lookup
// says; a module only reads it and calls its functions, from the host's
// thread.
#pragma once

#include <cstdint>

extern "C" {

// Item identifiers are opaque 32-bit values; 0 means no item.
typedef uint32_t ItemID;

// Item types as "LW Item Info" reports them.
enum ItemType : int { kItemObject = 0, kItemLight = 1, kItemCamera = 2, kItemBone = 3 };

// Parameter codes of every get and set call; each quantity is three doubles,
// positions in scene units (metres), rotations in radians, scale as factors.
enum ParamCode : int {
    kParamPosition = 1,  // the item's own position channels
    kParamRight = 2,     // right direction vector
    kParamUp = 3,        // up direction vector
    kParamForward = 4,   // forward direction vector
    kParamRotation = 5,  // heading, pitch, bank in radians
    kParamScale = 6,
    kParamWorldPosition = 8,  // position in world coordinates
};

// "Info Messages": each shows the user two lines of text; either line may be
// null or empty. The host copies the texts before it returns (a module may
// pass a buffer on its stack) and shows them on its own, modal or not; the
// call returns nothing and cannot fail. Each slot may be null: the modules
// check before calling and then say nothing.
struct InfoMessages {
    void (*info)(const char* line1, const char* line2);
    void (*error)(const char* line1, const char* line2);
    void (*warning)(const char* line1, const char* line2);
};

// "LW Scene Info": the host's current values, read at the time of use (a
// module keeps none of them beyond the call it reads them in). A frame rate
// that is not positive and finite counts as no scene.
struct SceneInfo {
    int32_t regionFirstColumn;  // render region, inclusive, in image pixels
    int32_t regionFirstRow;
    int32_t regionLastColumn;
    int32_t regionLastRow;
    int32_t firstFrame;  // the scene's frame range
    int32_t lastFrame;
    double framesPerSecond;
};

// "Host Display Info": both fields required while the host runs; a record
// with either null is reported to the user and no panel opens.
struct HostDisplayInfo {
    void* instance;    // the host's application instance (HINSTANCE on win32)
    void* mainWindow;  // (HWND on win32) panels open centred on it; its number names the grain module's shared memory
};

// "LW Item Info" (and "LW Item Info 2", which the modules treat alike).
// Every slot required. An item identifier that is 0 or no longer in the
// scene gives 0, -1 for the type, null for the name and zeros from param.
struct ItemInfo {
    ItemID (*first)(int type, ItemID parent);  // bones are listed per object parent; 0: none of the type
    ItemID (*next)(ItemID item);               // the next item of the same type and parent; 0 after the last
    int (*type)(ItemID item);                  // ItemType
    const char* (*name)(ItemID item);          // the host's text, valid until the scene changes; may be null
    // The item's quantity `code` (a ParamCode) at `time`, in seconds of
    // scene time, written to all three of out; units as ParamCode says.
    void (*param)(ItemID item, int code, double time, double out[3]);
};

// "File Request": the service record *is* this function; modal, on the
// host's thread. title, fileName and directory are the module's terminated
// texts, read during the call (fileName and directory may be written back
// with what the user picked, within the same bufferSize). Returns 1 when a
// file was chosen, its full path written into result (bufferSize bytes,
// terminated); 0 when the user cancelled, with result unspecified.
typedef int (*FileRequestFunc)(const char* title, char* fileName, char* directory, char* result, int bufferSize);

// "System ID": the service pointer's value is the number itself (never
// dereferenced).

}  // extern "C"
