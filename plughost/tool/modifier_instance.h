// A motion modifier of a module file with one instance, as the tool's verbs use it.
#pragma once

#include <string>
#include <vector>

#include "host/item_motion.h"
#include "plughost/loading/module_file.h"
#include "plughost/scene/scene.h"
#include "plughost/tool/command_line.h"
#include "plughost/host/host.h"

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

    // Loads settings lines; false when the module refuses them or could
    // read none of them (it would keep its defaults).
    bool loadSettings(const std::vector<std::string>& lines, const std::string& path, std::string& error);

    // "Rotaval " and the like: how a tracker's first saved line starts.
    std::string savedWord() const;
    bool startsWithItemName(const std::vector<std::string>& saved) const;
    // False, naming the line, when a settings line holds a NaN or infinite number.
    bool checkFiniteNumbers(const std::vector<std::string>& lines, bool nameFirst, const std::string& path,
                            std::string& error) const;

    plughost::ModuleFile file;
    std::string trackedName;  // a tracking modifier's, as it saves it after loading settings
    ItemMotionHandler handler{};
    std::string serverName;
    void* instance = nullptr;
};

// What the motion and panel verbs take alike: the module, the scene (the
// example scene when no path is given), the item carrying the modifier (the
// scene's first object when no name is given) and its settings file.
struct ModifierOptions {
    std::string module;
    std::string scenePath;
    std::string itemName;
    std::string settingsPath;
};

// The options every modifier verb takes.
inline constexpr OptionEntry kSceneOption{"--scene", "FILE", "the scene (the built-in example scene unless given)"};
inline constexpr OptionEntry kItemOption{"--item", "NAME",
                                         "the item carrying the modifier (the scene's first object unless given)"};
inline constexpr OptionEntry kSettingsOption{"--settings", "FILE",
                                             "the module's saved lines (the first names the item a tracker follows)"};

// Takes --scene, --item or --settings with its value; false for any other flag.
bool takeModifierFlag(const std::string& flag, const std::string& value, ModifierOptions& options);

// A host with the scene, the item and its modifier started, messages echoed.
struct ModifierRun {
    plughost::Host host;
    const plughost::SceneItem* item = nullptr;
    ModifierInstance modifier;  // after the host: destroyed before it
};

// Reads the scene, picks the item and starts its modifier; false with
// `error` set when any step fails.
bool startModifierRun(const ModifierOptions& options, ModifierRun& run, std::string& error);
