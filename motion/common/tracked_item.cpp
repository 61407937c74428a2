/*
 * Keeps the scene item a modifier follows both as an identifier and as a name, the name being the
 * tail of the description text. Loading brings in a name alone, and resolveTrackedItem then
 * searches the scene for the identifier. An identifier change empties the name instead, and the
 * next describe, resolve or save fetches it anew.
 */
#include "motion/common/tracked_item.h"

#include <algorithm>
#include <cstring>

#include "common/text_field.h"
#include "motion/common/saved_lines.h"

namespace {

constexpr const char* kNoItemName = "(none)";

const ItemInfo* itemInfoOf(GlobalFunc global) {
    return global ? static_cast<const ItemInfo*>(global("LW Item Info", 0)) : nullptr;
}

// Copies at most `limit` characters of name behind the prefix, within the buffer.
void copyTrackedName(TrackedItem& tracked, const TrackedItemStyle& style, const char* name, size_t limit) {
    // The room is counted from where the name begins, so a long prefix shortens the name. A limit
    // of 0 passes a size of 1, enough for the terminator alone.
    size_t room = static_cast<size_t>(style.descriptionSize - tracked.nameOffset);
    copyTextField(trackedName(tracked), std::min(room, limit + 1), name);
}

void writeDescription(TrackedItem& tracked, const TrackedItemStyle& style, const char* prefix, const char* name) {
    size_t size = static_cast<size_t>(style.descriptionSize);
    // The offset must be set before setTrackedName runs, because the name is written at that
    // offset.
    tracked.nameOffset = static_cast<int>(copyTextField(tracked.description, size, prefix));
    setTrackedName(tracked, style, name);
}

ItemID findPlainItem(const ItemInfo* info, int type, const char* name) {
    for (ItemID item = info->first(type, 0); item != 0; item = info->next(item)) {
        const char* itemName = info->name(item);
        if (itemName && std::strcmp(itemName, name) == 0) return item;
    }
    return 0;
}

// Bones are known as "bone<=object"; a stored name matches their beginning.
ItemID findBone(const ItemInfo* info, const char* name, int boneTextSize) {
    char composed[256];
    if (boneTextSize <= 0) return 0;
    size_t size = std::min(static_cast<size_t>(boneTextSize), sizeof composed);
    size_t nameLength = std::strlen(name);
    for (ItemID object = info->first(kItemObject, 0); object != 0; object = info->next(object)) {
        for (ItemID bone = info->first(kItemBone, object); bone != 0; bone = info->next(bone)) {
            copyTextField(composed, size, info->name(bone));
            appendTextField(composed, size, "<=");
            appendTextField(composed, size, info->name(object));
            // Comparing only the stored length lets "Arm" match "Arm<=Body"; the first bone that
            // fits wins. An empty name would match every bone, which is why findItemByName turns
            // it away first.
            if (std::strncmp(composed, name, nameLength) == 0) return bone;
        }
    }
    return 0;
}

}  // namespace

bool initTrackedItem(TrackedItem& tracked, const TrackedItemStyle& style, GlobalFunc global) {
    tracked.global = global;
    tracked.itemInfo = itemInfoOf(global);
    tracked.id = 0;
    tracked.usedItems[0] = 0;
    tracked.usedItems[1] = 0;
    writeDescription(tracked, style, style.createPrefix, kNoItemName);
    return tracked.itemInfo != nullptr;
}

const char* trackedName(const TrackedItem& tracked) { return tracked.description + tracked.nameOffset; }
char* trackedName(TrackedItem& tracked) { return tracked.description + tracked.nameOffset; }

void setTrackedName(TrackedItem& tracked, const TrackedItemStyle& style, const char* name) {
    copyTrackedName(tracked, style, name, static_cast<size_t>(style.nameLimit));
}

// The length limit is the caller's own, used in place of the style's; a negative one changes the
// identifier alone.
void chooseTrackedItem(TrackedItem& tracked, const TrackedItemStyle& style, ItemID chosen, int nameLimit) {
    tracked.id = chosen;
    const char* name = chosen != 0 && tracked.itemInfo ? tracked.itemInfo->name(chosen) : nullptr;
    if (name && nameLimit >= 0) copyTrackedName(tracked, style, name, static_cast<size_t>(nameLimit));
}

void rebuildCopiedDescription(TrackedItem& dest, const TrackedItem& source, const TrackedItemStyle& style) {
    char name[kTrackedDescriptionCapacity];
    // The name goes through a local buffer because writeDescription overwrites the text from its
    // start, which would destroy the name if both records were the same. The identifier is not
    // copied here.
    copyTextField(name, sizeof name, trackedName(source));
    writeDescription(dest, style, style.copyPrefix, name);
}

ItemID findItemByName(GlobalFunc global, const char* name, int boneTextSize) {
    const ItemInfo* info = itemInfoOf(global);
    if (!info || !name || name[0] == '\0') return 0;
    // Objects come before lights, cameras and finally bones, so an object wins over a light of the
    // same name. These three need the whole name to match.
    for (int type : {kItemObject, kItemLight, kItemCamera}) {
        if (ItemID found = findPlainItem(info, type, name)) return found;
    }
    return findBone(info, name, boneTextSize);
}

void refreshTrackedName(TrackedItem& tracked, const TrackedItemStyle& style) {
    if (trackedName(tracked)[0] != '\0' || tracked.id == 0 || !tracked.itemInfo) return;
    setTrackedName(tracked, style, tracked.itemInfo->name(tracked.id));
}

const char* describeTrackedItem(TrackedItem& tracked, const TrackedItemStyle& style) {
    refreshTrackedName(tracked, style);
    return tracked.description;
}

bool resolveTrackedItem(TrackedItem& tracked, const TrackedItemStyle& style) {
    if (trackedName(tracked)[0] == '\0' && tracked.id != 0) {
        refreshTrackedName(tracked, style);
    } else if (tracked.id == 0) {
        // While the identifier is 0 the search runs again on every call, so an item that joins the
        // scene later is still found.
        tracked.id = findItemByName(tracked.global, trackedName(tracked), style.boneTextSize);
    }
    return tracked.id != 0;
}

const ItemID* trackedUsedItems(TrackedItem& tracked) {
    // With no item the first entry is already the closing 0, which makes the list empty.
    tracked.usedItems[0] = tracked.id;
    tracked.usedItems[1] = 0;
    return tracked.usedItems;
}

void changeTrackedID(TrackedItem& tracked, const ItemID* pairs) {
    if (!pairs) return;
    for (; pairs[0] != 0; pairs += 2) {
        if (pairs[0] == tracked.id) {
            tracked.id = pairs[1];
            trackedName(tracked)[0] = '\0';
            // Stopping at the first match keeps renumberings from chaining: with pairs {5, 7, 7,
            // 9, 0}, item 5 becomes 7 and must not go on to 9.
            return;
        }
    }
}

void saveTrackedName(const TrackedItem& tracked, const TrackedItemStyle& style, const SaveState* state) {
    // Right after an identifier change the name is empty until next fetched;
    // saving it so would lose the item, so the line takes it as fetched now.
    TrackedItem fetched = tracked;
    refreshTrackedName(fetched, style);
    writeSavedLine(state, "%s %s", style.savedKeyword, trackedName(fetched));
}

void loadTrackedName(TrackedItem& tracked, const TrackedItemStyle& style, const char* line) {
    // The extra 1 is the space after the keyword: with a keyword of eight letters the name starts
    // at index 9. The keyword itself is not compared, and a shorter line gives an empty name.
    size_t keywordLength = std::strlen(style.savedKeyword) + 1;
    const char* name = std::strlen(line) >= keywordLength ? line + keywordLength : "";
    // The budget shrinks with the description already there; a long one leaves
    // no room at all rather than a negative count.
    long budget = style.loadedNameBudget - static_cast<long>(std::strlen(tracked.description));
    // The length subtracted covers the prefix and the old name: a budget of 40 with 30 characters
    // present keeps 10 of the new name.
    copyTrackedName(tracked, style, name, budget > 0 ? static_cast<size_t>(budget) : 0);
}

Vector3 trackedParam(const TrackedItem& tracked, int code, double time) {
    Vector3 value{{0.0, 0.0, 0.0}};
    if (tracked.itemInfo) tracked.itemInfo->param(tracked.id, code, time, value.v);
    return value;
}

// Only lights and cameras answer false; a missing service counts as an object, and the type -1 of
// an unknown item also gives true.
bool trackedItemHasScale(const TrackedItem& tracked) {
    int type = tracked.itemInfo ? tracked.itemInfo->type(tracked.id) : kItemObject;
    return type != kItemLight && type != kItemCamera;
}
