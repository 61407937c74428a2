/*
 * Keeps a scene's items and answers questions about them, either through Scene itself or through a
 * table of plain functions that use the scene last made current. Items are only ever appended, and
 * an ID is the item's index plus a fixed base, so a lookup is simple arithmetic. Adding an item
 * also links it into its list and records its name, which the listing functions and findByName
 * then read. Motion comes from Track, which interpolates between keys held in time order; param
 * builds directions and world positions on top of it.
 */
#include "plughost/scene/scene.h"

#include <algorithm>
#include <cmath>

namespace plughost {

namespace {

// Not owned: the scene must outlive its time as the current one. While this is null, the table's
// functions answer 0, -1, null or zeros.
Scene* gCurrent = nullptr;

// First item IDs are far from 0 and from small numbers a module might confuse them with.
constexpr ItemID kFirstItemID = 0x1001;

ItemID firstItem(int type, ItemID parent) { return gCurrent ? gCurrent->firstListed(type, parent) : 0; }

ItemID nextItem(ItemID id) { return gCurrent ? gCurrent->nextListed(id) : 0; }

int itemType(ItemID id) {
    const SceneItem* item = gCurrent ? gCurrent->find(id) : nullptr;
    return item ? item->type : -1;
}

// The pointer leads into the item's own string, so it holds only as long as the item exists and
// its name is unchanged.
const char* itemName(ItemID id) {
    const SceneItem* item = gCurrent ? gCurrent->find(id) : nullptr;
    return item ? item->name.c_str() : nullptr;
}

void itemParam(ItemID id, int code, double time, double out[3]) {
    Vec3 value = gCurrent ? gCurrent->param(id, code, time) : Vec3{};
    for (int i = 0; i < 3; ++i) out[i] = value[i];
}

Vec3 sum(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

}  // namespace

// The functions take no scene argument, which is why they go through gCurrent. Their order must
// match the fields of ItemInfo.
const ItemInfo Scene::kItemInfo = {firstItem, nextItem, itemType, itemName, itemParam};

// A function takes precedence over keys, and keys over the constant. With keys 0 at time 0 and 4
// at time 2, time 0.5 gives f = 0.25 and the value 1.
Vec3 Track::at(double time) const {
    if (function) return function(time);
    if (keys.empty()) return constant;
    if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key at or after the time (past the first key: a time that
    // compares with nothing, NaN, falls between the first two).
    auto after = std::lower_bound(keys.begin() + 1, keys.end(), time,
                                  [](const Key& k, double t) { return k.time < t; });
    const Key& a = *(after - 1);
    const Key& b = *after;
    double span = b.time - a.time;
    // Two keys at one time would divide by zero; the later key's value is taken instead.
    double f = span > 0.0 ? (time - a.time) / span : 1.0;
    return {a.value[0] + (b.value[0] - a.value[0]) * f, a.value[1] + (b.value[1] - a.value[1]) * f,
            a.value[2] + (b.value[2] - a.value[2]) * f};
}

void Track::addKey(double time, const Vec3& value) {
    auto at = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, double t) { return k.time < t; });
    if (at != keys.end() && at->time == time) at->value = value;
    else keys.insert(at, Key{time, value});
}

// Merges two sorted runs in one pass, so the existing keys must already be in time order.
void Track::addKeys(std::vector<Key> added) {
    // Of keys at one time the last given wins, as with addKey.
    std::stable_sort(added.begin(), added.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    std::vector<Key> merged;
    merged.reserve(keys.size() + added.size());
    auto old = keys.begin();
    for (size_t i = 0; i < added.size(); ++i) {
        // The stable sort keeps keys of equal time in the order given, so skipping all but the
        // last of a run leaves the one given last.
        if (i + 1 < added.size() && added[i + 1].time == added[i].time) continue;
        while (old != keys.end() && old->time < added[i].time) merged.push_back(*old++);
        // An existing key at the same time gives way to the added one.
        if (old != keys.end() && old->time == added[i].time) ++old;
        merged.push_back(added[i]);
    }
    merged.insert(merged.end(), old, keys.end());
    keys = std::move(merged);
}

// Angles are in radians. Heading 90 degrees takes {0, 0, 1} to {1, 0, 0}; pitch 90 degrees takes
// it to {0, -1, 0}.
Vec3 rotateByHPB(const Vec3& hpb, const Vec3& v) {
    double ch = std::cos(hpb[0]), sh = std::sin(hpb[0]);
    double cp = std::cos(hpb[1]), sp = std::sin(hpb[1]);
    double cb = std::cos(hpb[2]), sb = std::sin(hpb[2]);
    // Bank about Z, then pitch about X, then heading about Y.
    Vec3 b{v[0] * cb - v[1] * sb, v[0] * sb + v[1] * cb, v[2]};
    Vec3 p{b[0], b[1] * cp - b[2] * sp, b[1] * sp + b[2] * cp};
    return {p[0] * ch + p[2] * sh, p[1], -p[0] * sh + p[2] * ch};
}

Scene::Scene() { info = SceneInfo{0, 0, 639, 479, 0, 60, 30.0}; }

SceneItem& Scene::add(ItemType type, const std::string& name, ItemID parent) {
    SceneItem item{};
    item.id = kFirstItemID + static_cast<ItemID>(items_.size());
    item.type = type;
    item.name = name;
    item.parent = parent;
    // Tracks start at zero, so without this an item with no scale keys would have no size.
    item.scale.constant = {1.0, 1.0, 1.0};
    const size_t index = items_.size();
    items_.push_back(std::move(item));
    nextListed_.push_back(std::string::npos);
    // The parent counts only for bones; items of another type share one list whatever their
    // parent.
    const ListKey key{type, type == kItemBone ? parent : 0};
    auto [list, isNew] = lists_.try_emplace(key, ListEnds{index, index});
    // For an existing list, the former last item now points to the new one, which becomes the
    // last. With objects at indexes 0 and 2 and a light at 1, nextListed_[0] becomes 2.
    if (!isNew) nextListed_[std::exchange(list->second.last, index)] = index;
    // Leaves an existing entry alone, so of several items with one name the first added is the one
    // found.
    firstNamed_.try_emplace(name, index);
    return items_.back();
}

SceneItem* Scene::find(ItemID id) {
    const size_t index = static_cast<size_t>(id - kFirstItemID);
    // ID 0x1003 is index 2. IDs below the base, 0 among them, give null.
    return id >= kFirstItemID && index < items_.size() ? &items_[index] : nullptr;
}

ItemID Scene::firstListed(int type, ItemID parent) const {
    auto list = lists_.find(ListKey{type, type == kItemBone ? parent : 0});
    return list == lists_.end() ? 0 : items_[list->second.first].id;
}

ItemID Scene::nextListed(ItemID id) const {
    if (!find(id)) return 0;
    const size_t next = nextListed_[id - kFirstItemID];
    return next == std::string::npos ? 0 : items_[next].id;
}

const SceneItem* Scene::find(ItemID id) const { return const_cast<Scene*>(this)->find(id); }

SceneItem* Scene::findByName(const std::string& name) {
    auto named = firstNamed_.find(name);
    return named == firstNamed_.end() ? nullptr : &items_[named->second];
}

Vec3 Scene::param(ItemID id, int code, double time) const {
    const SceneItem* item = find(id);
    if (!item) return {};
    switch (code) {
        case kParamPosition: return item->position.at(time);
        case kParamRotation: return item->rotation.at(time);
        case kParamScale: return item->scale.at(time);
        case kParamRight: return rotateByHPB(item->rotation.at(time), {1.0, 0.0, 0.0});
        case kParamUp: return rotateByHPB(item->rotation.at(time), {0.0, 1.0, 0.0});
        case kParamForward: return rotateByHPB(item->rotation.at(time), {0.0, 0.0, 1.0});
        case kParamWorldPosition: {
            // The parent's world position plus the own position turned by the parent.
            Vec3 own = item->position.at(time);
            // The recursion climbs until an item has no parent. With a parent at {4, 0, 0} turned
            // to heading 90 degrees, an own position of {0, 0, 1} ends at {5, 0, 0}.
            if (!item->parent) return own;
            return sum(param(item->parent, kParamWorldPosition, time),
                       rotateByHPB(param(item->parent, kParamRotation, time), own));
        }
        default: return {};
    }
}

void setCurrentScene(Scene* scene) { gCurrent = scene; }
Scene* currentScene() { return gCurrent; }

}  // namespace plughost
