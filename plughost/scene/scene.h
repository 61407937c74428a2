// The stand-in host's scene: items with their motion, and "LW Scene Info".
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/services.h"

namespace plughost {

using Vec3 = std::array<double, 3>;

struct Key {
    double time;
    Vec3 value;
};

// One quantity of an item over time: keyframes with linear interpolation
// (held before the first and after the last), or a function of time.
struct Track {
    std::vector<Key> keys;
    std::function<Vec3(double)> function;
    Vec3 constant{0.0, 0.0, 0.0};

    Vec3 at(double time) const;
    // A key at a time already keyed replaces that key.
    void addKey(double time, const Vec3& value);
    // Many keys in any order, as addKey one after another would leave them,
    // without the cost of inserting each in turn.
    void addKeys(std::vector<Key> added);
};

struct SceneItem {
    ItemID id;
    ItemType type;
    std::string name;
    ItemID parent;  // bones: their object; otherwise 0
    Track position;
    Track rotation;  // heading, pitch, bank in radians
    Track scale;
};

// Rotates a vector by heading (about +Y), pitch (about +X), bank (about +Z),
// so that heading 90 degrees turns +Z into +X.
Vec3 rotateByHPB(const Vec3& hpb, const Vec3& v);

class Scene {
public:
    Scene();

    SceneInfo info;  // region, frame range, frames per second

    SceneItem& add(ItemType type, const std::string& name, ItemID parent = 0);
    SceneItem* find(ItemID id);
    const SceneItem* find(ItemID id) const;
    SceneItem* findByName(const std::string& name);
    // Items stay where they are as others are added: references remain valid.
    const std::deque<SceneItem>& items() const { return items_; }

    // A quantity of an item at a time, by parameter code; zeros for unknown codes.
    Vec3 param(ItemID id, int code, double time) const;

    const ItemInfo* itemInfo() const { return &kItemInfo; }

    // The items "LW Item Info" lists together (objects, lights, cameras, the
    // bones of one object): the first of a list, and the one after an item.
    ItemID firstListed(int type, ItemID parent) const;
    ItemID nextListed(ItemID id) const;

private:
    using ListKey = std::pair<int, ItemID>;  // type, and the parent for bones
    struct ListEnds {
        size_t first, last;
    };

    static const ItemInfo kItemInfo;
    std::deque<SceneItem> items_;
    // Kept as items are added, so that a lookup by identifier or name and a
    // step through a list take the same time in a scene of any size.
    std::vector<size_t> nextListed_;  // per item: the next of its list, or npos
    std::map<ListKey, ListEnds> lists_;
    std::unordered_map<std::string, size_t> firstNamed_;
};

void setCurrentScene(Scene* scene);
Scene* currentScene();

}  // namespace plughost
