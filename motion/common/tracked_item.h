// Another scene item, held by identifier and by name and found again by name.
#pragma once

#include "host/module_descriptor.h"
#include "host/services.h"
#include "host/load_save.h"
#include "motion/common/vector3.h"

// The sizes and prefixes that differ between the modules tracking an item.
struct TrackedItemStyle {
    const char* createPrefix;  // the description's prefix of a new instance
    const char* copyPrefix;    // ... and of a copied one
    int descriptionSize;       // bytes of the description buffer in use
    int nameLimit;             // most characters of a name fetched from the host
    int boneTextSize;          // buffer for "bone<=object" when matching bones
    const char* savedKeyword;  // the first saved line is the keyword, a blank and the name
    int loadedNameBudget;      // a loaded name gets this many characters less the description's length
};

inline constexpr int kTrackedDescriptionCapacity = 268;

struct TrackedItem {
    GlobalFunc global;                              // kept so lookups can run during evaluation
    const ItemInfo* itemInfo;                       // obtained at creation
    ItemID id;                                      // 0 when none
    ItemID usedItems[2];                            // the tracked item and a terminating 0
    char description[kTrackedDescriptionCapacity];  // prefix, then the name
    int nameOffset;                                 // where the name begins in description
};

// A new tracked item: identifier 0, name "(none)". False without "LW Item Info".
bool initTrackedItem(TrackedItem& tracked, const TrackedItemStyle& style, GlobalFunc global);

const char* trackedName(const TrackedItem& tracked);
char* trackedName(TrackedItem& tracked);
void setTrackedName(TrackedItem& tracked, const TrackedItemStyle& style, const char* name);

// The item a panel's item list was left on becomes the tracked one. When the
// host yields a name for it, at most `nameLimit` characters of it go behind
// the prefix; otherwise (identifier 0 among them) the stored name stays.
void chooseTrackedItem(TrackedItem& tracked, const TrackedItemStyle& style, ItemID chosen, int nameLimit);

// After a record copy: the copy's prefix, then the source's name, in dest's own buffer.
void rebuildCopiedDescription(TrackedItem& dest, const TrackedItem& source, const TrackedItemStyle& style);

// The first object, light, camera or bone (in that order of types) the stored
// name names; 0 when none or without "LW Item Info".
ItemID findItemByName(GlobalFunc global, const char* name, int boneTextSize);

// Fetches the name from the host when it was emptied and the identifier is known.
void refreshTrackedName(TrackedItem& tracked, const TrackedItemStyle& style);

// The description line: the name refreshed first, so a changed item shows its new name.
const char* describeTrackedItem(TrackedItem& tracked, const TrackedItemStyle& style);

// Done before every evaluation: false when the item cannot be found.
bool resolveTrackedItem(TrackedItem& tracked, const TrackedItemStyle& style);

const ItemID* trackedUsedItems(TrackedItem& tracked);

// Follows the host's identifier changes ({old, new} pairs closed by old 0).
void changeTrackedID(TrackedItem& tracked, const ItemID* pairs);

// The first saved line: the keyword, a blank and the name.
void saveTrackedName(const TrackedItem& tracked, const TrackedItemStyle& style, const SaveState* state);
// Takes the name from a loaded first line; the identifier is left for the next
// evaluation to resolve. A line no longer than the keyword gives an empty name.
void loadTrackedName(TrackedItem& tracked, const TrackedItemStyle& style, const char* line);

// A quantity of the tracked item at a time, through "LW Item Info".
Vector3 trackedParam(const TrackedItem& tracked, int code, double time);
// Lights and cameras have no scale; everything else does.
bool trackedItemHasScale(const TrackedItem& tracked);
