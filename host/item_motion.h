// The item motion handler: the host's table of a motion modifier's callbacks.
// Every callback runs on the host's thread, one call at a time. Messages
// returned are constant strings the host shows and never frees; null means
// success.
#pragma once

#include "load_save.h"
#include "services.h"

extern "C" {

// Passed to evaluate, valid only during that call. The modules read only
// time and the two functions.
struct ItemMotion {
    ItemID item;    // the evaluated item; not read by the modules
    int32_t frame;  // not read by the modules
    double time;    // the evaluation time in seconds
    // The evaluated item's own value of a quantity at any time.
    void (*getParam)(int code, double time, double out[3]);
    // Sets a quantity of the evaluated item for the evaluation time.
    void (*setParam)(int code, const double in[3]);
};

// Filled by the handler activation, in slot order. Which slots a module fills
// depends on the activation version; the others keep what the host put there.
struct ItemMotionHandler {
    void* (*create)(const char** error, ItemID item);        // null when out of memory
    void (*destroy)(void* instance);                         // null instance ignored
    const char* (*copy)(void* from, void* to, ItemID item);  // null: no error
    const char* (*load)(void* instance, const LoadState* state);
    const char* (*save)(void* instance, const SaveState* state);
    void (*evaluate)(void* instance, const ItemMotion* motion);
    const char* (*description)(void* instance);  // version 2 and above
    // Version 3: the other items the instance reads, closed by 0; the list
    // stays valid until the next call on the instance.
    const ItemID* (*useItems)(void* instance);
    void (*changeID)(void* instance, const ItemID* pairs);  // version 3: {old,new}..., old 0 ends
};

}  // extern "C"
