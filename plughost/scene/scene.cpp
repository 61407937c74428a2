#include "plughost/scene/scene.h"

#include <cmath>

namespace plughost {

namespace {

Scene* gCurrent = nullptr;

// First item IDs are far from 0 and from small numbers a module might confuse them with.
constexpr ItemID kFirstItemID = 0x1001;

bool listedTogether(const SceneItem& item, int type, ItemID parent) {
    return item.type == type && (type != kItemBone || item.parent == parent);
}

ItemID firstItem(int type, ItemID parent) {
    if (!gCurrent) return 0;
    for (const SceneItem& item : gCurrent->items())
        if (listedTogether(item, type, parent)) return item.id;
    return 0;
}

ItemID nextItem(ItemID id) {
    if (!gCurrent) return 0;
    const SceneItem* current = gCurrent->find(id);
    if (!current) return 0;
    bool passed = false;
    for (const SceneItem& item : gCurrent->items()) {
        if (passed && listedTogether(item, current->type, current->parent)) return item.id;
        if (item.id == id) passed = true;
    }
    return 0;
}

int itemType(ItemID id) {
    const SceneItem* item = gCurrent ? gCurrent->find(id) : nullptr;
    return item ? item->type : -1;
}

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

const ItemInfo Scene::kItemInfo = {firstItem, nextItem, itemType, itemName, itemParam};

Vec3 Track::at(double time) const {
    if (function) return function(time);
    if (keys.empty()) return constant;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (time > b.time) continue;
        double span = b.time - a.time;
        double f = span > 0.0 ? (time - a.time) / span : 1.0;
        return {a.value[0] + (b.value[0] - a.value[0]) * f, a.value[1] + (b.value[1] - a.value[1]) * f,
                a.value[2] + (b.value[2] - a.value[2]) * f};
    }
    return keys.back().value;
}

void Track::addKey(double time, const Vec3& value) {
    auto at = keys.begin();
    while (at != keys.end() && at->time < time) ++at;
    if (at != keys.end() && at->time == time) at->value = value;
    else keys.insert(at, Key{time, value});
}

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
    item.scale.constant = {1.0, 1.0, 1.0};
    items_.push_back(std::move(item));
    return items_.back();
}

SceneItem* Scene::find(ItemID id) {
    for (SceneItem& item : items_)
        if (item.id == id) return &item;
    return nullptr;
}

const SceneItem* Scene::find(ItemID id) const { return const_cast<Scene*>(this)->find(id); }

SceneItem* Scene::findByName(const std::string& name) {
    for (SceneItem& item : items_)
        if (item.name == name) return &item;
    return nullptr;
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
