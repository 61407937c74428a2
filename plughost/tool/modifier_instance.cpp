#include "plughost/tool/modifier_instance.h"

#include "plughost/services/memory_states.h"
#include "plughost/scene/scene_text.h"
#include "plughost/services/service_table.h"
#include "plughost/tool/verbs.h"

namespace {

ActivateFunc findHandler(const plughost::ModuleFile& module, std::string& serverName) {
    for (const ServerRecord* row = module.descriptor()->servers; row->className; ++row) {
        if (std::string(row->className) == "ItemMotionHandler") {
            serverName = row->serverName;
            return row->activate;
        }
    }
    return nullptr;
}

}  // namespace

ModifierInstance::~ModifierInstance() {
    if (instance) handler.destroy(instance);
}

bool ModifierInstance::start(const std::string& module, ItemID item, const std::string& settingsPath,
                             std::string& error) {
    if (!file.open(resolveModulePath(module))) {
        error = file.error();
        return false;
    }
    ActivateFunc activate = findHandler(file, serverName);
    if (!activate) {
        error = "the module offers no motion modifier";
        return false;
    }
    int result = activate(3, plughost::hostGlobalLookup, &handler, nullptr);
    if (result != 0) {
        error = serverName + " activation returned " + std::to_string(result);
        return false;
    }
    const char* createError = nullptr;
    instance = handler.create(&createError, item);
    if (!instance) {
        error = createError ? createError : "create failed";
        return false;
    }
    if (settingsPath.empty()) return true;
    std::string settings;
    if (!readWholeFile(settingsPath, settings)) {
        error = "cannot read " + settingsPath;
        return false;
    }
    plughost::MemoryLoadState loader(plughost::textLines(settings));
    if (const char* message = handler.load(instance, loader.state())) {
        error = message;
        return false;
    }
    return true;
}

namespace {

bool loadToolScene(const std::string& path, plughost::Scene& scene, std::string& error) {
    std::string text = plughost::kExampleSceneText;
    if (!path.empty() && !readWholeFile(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    if (plughost::readSceneText(text, scene, error)) return true;
    error = "scene " + error;
    return false;
}

const plughost::SceneItem* pickItem(plughost::Scene& scene, const std::string& name) {
    if (!name.empty()) return scene.findByName(name);
    for (const plughost::SceneItem& item : scene.items())
        if (item.type == kItemObject) return &item;
    return nullptr;
}

}  // namespace

bool takeModifierFlag(const std::string& flag, const std::string& value, ModifierOptions& options) {
    if (flag == "--scene") options.scenePath = value;
    else if (flag == "--item") options.itemName = value;
    else if (flag == "--settings") options.settingsPath = value;
    else return false;
    return true;
}

bool startModifierRun(const ModifierOptions& options, ModifierRun& run, std::string& error) {
    run.host.messages.setEcho(true);
    if (!loadToolScene(options.scenePath, run.host.scene, error)) return false;
    run.item = pickItem(run.host.scene, options.itemName);
    if (!run.item) return error = "no such item in the scene", false;
    return run.modifier.start(options.module, run.item->id, options.settingsPath, error);
}
