// The item motion handler: the host's table of a motion modifier's callbacks.
// Every callback runs on the host's thread, one call at a time. Messages
// returned are constant strings the host shows and never frees; null means
// success.
#pragma once

#include "load_save.h"
#include "services.h"

extern "C" {

// Passed to evaluate, the host's, valid only during that call. The modules
// read only time and the two functions, both required (an evaluate handed a
// record without them does nothing).
struct ItemMotion {
    ItemID item;    // the evaluated item; not read by the modules
    int32_t frame;  // not read by the modules
    double time;    // the evaluation time in seconds of scene time
    // The evaluated item's own value of a quantity (a ParamCode) at any time
    // in seconds, before this modifier: all three of out are written, in the
    // units ParamCode gives (rotations in radians).
    void (*getParam)(int code, double time, double out[3]);
    // Sets a quantity of the evaluated item for the evaluation time; the host
    // copies `in` before returning. Quantities not set keep their value.
    void (*setParam)(int code, const double in[3]);
};

// Filled by the handler activation, in slot order. Which slots a module fills
// depends on the activation version (1: the first six, 2: seven, 3: all
// nine; a tracking modifier takes version 3 only); the others keep what the
// host put there, and the host must not call them. Every filled slot is
// required. A null instance is taken and ignored by every slot.
struct ItemMotionHandler {
    // A new instance for `item` with default settings (some taken from the
    // scene), or null when it cannot be made. *error is left as the host set
    // it; error may be null.
    void* (*create)(const char** error, ItemID item);
    void (*destroy)(void* instance);  // frees the instance and all it holds
    // `to` takes every setting of `from` and becomes the instance of `item`.
    const char* (*copy)(void* from, void* to, ItemID item);  // always null
    // Settings from the saved lines (line states only; a byte state is
    // ignored): what is read is taken, the rest keeps its values. Always null.
    const char* (*load)(void* instance, const LoadState* state);
    const char* (*save)(void* instance, const SaveState* state);  // always null
    // Sets the item's quantities for motion->time; called for every
    // evaluation, in any time order.
    void (*evaluate)(void* instance, const ItemMotion* motion);
    // Version 2 and above: a one-line description, valid until the next call
    // on the instance.
    const char* (*description)(void* instance);
    // Version 3: the other items the instance reads, closed by 0; the list
    // stays valid until the next call on the instance.
    const ItemID* (*useItems)(void* instance);
    // Version 3: the scene renumbered items; pairs is {old, new}..., ended by
    // an old of 0, read during the call only.
    void (*changeID)(void* instance, const ItemID* pairs);
};

}  // extern "C"
