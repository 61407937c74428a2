// Any bytes as the scene text of `plughost motion --scene`: read into a
// scene, then every item's motion asked for over the scene's frames and at
// times far outside them, and the items walked as a module walks them.
#include <cmath>
#include <cstdlib>
#include <string>

#include "plughost/scene/scene.h"
#include "plughost/scene/scene_text.h"

namespace {

// The frames a motion verb would evaluate, a few of them: the first, the
// last and the middle, turned into times as the host does.
void askEveryItem(const plughost::Scene& scene) {
    const SceneInfo& info = scene.info;
    const double fps = info.framesPerSecond;
    const double middle = (static_cast<double>(info.firstFrame) + info.lastFrame) / 2.0;
    const double times[] = {info.firstFrame / fps, info.lastFrame / fps, middle / fps, -1e300, 1e300, NAN, 0.0};
    for (const plughost::SceneItem& item : scene.items()) {
        if (item.name.empty()) std::abort();
        if (item.type == kItemBone && (!scene.find(item.parent) || scene.find(item.parent)->type != kItemObject))
            std::abort();
        for (double t : times)
            for (int code : {1, 5, 6}) (void)scene.param(item.id, code, t);
    }
}

// Every list a module can walk through the item info ends, and names each item.
void walkItems(const plughost::Scene& scene) {
    const ItemInfo* info = scene.itemInfo();
    auto walk = [&](int type, ItemID parent) {
        size_t seen = 0;
        for (ItemID id = info->first(type, parent); id; id = info->next(id)) {
            if (++seen > scene.items().size() || !info->name(id) || info->type(id) != type) std::abort();
        }
    };
    for (int type : {kItemObject, kItemLight, kItemCamera}) walk(type, 0);
    for (const plughost::SceneItem& item : scene.items())
        if (item.type == kItemObject) walk(kItemBone, item.id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plughost::Scene scene;
    std::string error;
    const bool read = plughost::readSceneText(std::string(reinterpret_cast<const char*>(data), size), scene, error);
    if (!read && error.empty()) std::abort();
    if (read && !(scene.info.framesPerSecond > 0)) std::abort();
    if (!read) return 0;
    plughost::setCurrentScene(&scene);
    askEveryItem(scene);
    walkItems(scene);
    plughost::setCurrentScene(nullptr);
    return 0;
}
