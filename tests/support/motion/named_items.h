// Items whose names try the lookup by name: objects, lights and cameras by
// their exact names, bones as "bone<=object" by their beginning.
#pragma once

#include <string>

#include "plughost/scene/scene.h"

namespace testing_support {

// A name of `length` letters, none of its first 26 alike: where it is cut shows.
inline std::string longItemName(size_t length) {
    std::string name;
    for (size_t i = 0; i < length; ++i) name += static_cast<char>('a' + i % 26);
    return name;
}

struct NamedItems {
    explicit NamedItems(plughost::Scene& scene)
        : door(scene.add(kItemObject, "Door").id),
          body(scene.add(kItemObject, "Body").id),
          handle(scene.add(kItemBone, "Handle", door).id),
          hand(scene.add(kItemBone, "Hand", body).id),
          key(scene.add(kItemLight, "Key").id),
          camera(scene.add(kItemCamera, "Camera").id),
          lookalike(scene.add(kItemObject, "Hand<=Body").id) {}

    ItemID door, body, handle, hand, key, camera, lookalike;
};

struct NamedItemCase {
    const char* name;
    ItemID NamedItems::*expected;
};

inline constexpr NamedItemCase kNamedItemCases[] = {
    {"Door", &NamedItems::door},
    {"Key", &NamedItems::key},
    {"Camera", &NamedItems::camera},
    {"Hand", &NamedItems::handle},           // the Door's Handle is walked before the Body's Hand
    {"Hand<=", &NamedItems::hand},           // only the Body's Hand composes to this
    {"Hand<=Body", &NamedItems::lookalike},  // objects before bones
    {"Handle<=Do", &NamedItems::handle},
};

}  // namespace testing_support
