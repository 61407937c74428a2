// A motion modifier of a module file with one instance, as the tool's verbs use it.
#pragma once

#include <string>

#include "host/item_motion.h"
#include "plughost/loading/module_file.h"
#include "plughost/scene/scene.h"

class ModifierInstance {
public:
    ModifierInstance() = default;
    ~ModifierInstance();
    ModifierInstance(const ModifierInstance&) = delete;
    ModifierInstance& operator=(const ModifierInstance&) = delete;

    // Loads the module, activates its handler with version 3, creates an
    // instance for `item` and, when a settings file is named, loads its lines.
    // False with `error` set when any step fails.
    bool start(const std::string& module, ItemID item, const std::string& settingsPath, std::string& error);

    plughost::ModuleFile file;
    ItemMotionHandler handler{};
    std::string serverName;
    void* instance = nullptr;
};

// Reads the scene of a file (the example scene when no path is given) and
// picks the item carrying the modifier: the named one, or the scene's first
// object when no name is given. Null with `error` set when either fails.
const plughost::SceneItem* loadSceneItem(const std::string& scenePath, const std::string& itemName,
                                         plughost::Scene& scene, std::string& error);
