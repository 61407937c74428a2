#include "plughost/services/printable_text.h"
#include "plughost/tool/modifier_instance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

#include "plughost/files/input_file.h"
#include "plughost/scene/scene_text.h"
#include "plughost/services/memory_states.h"
#include "plughost/services/service_table.h"
#include "plughost/tool/option_values.h"
#include "plughost/tool/verbs.h"

namespace {

// Walks the table up to the row with a null className and takes the first motion handler.
// serverName is set only on a match; null means there was none.
ActivateFunc findHandler(const plughost::ModuleFile& module, std::string& serverName) {
    for (const ServerRecord* row = module.descriptor()->servers; row->className; ++row) {
        if (std::string(row->className) == "ItemMotionHandler") {
            serverName = row->serverName;
            return row->activate;
        }
    }
    return nullptr;
}

// Asks the handler for the instance's settings as text lines, which shows what it really holds
// rather than what a file said. The instance must exist.
std::vector<std::string> savedLines(const ItemMotionHandler& handler, void* instance) {
    plughost::MemorySaveState saver;
    handler.save(instance, saver.state());
    return saver.lines();
}

// Strips spaces and tabs at both ends only: "  a b " has first 2 and last 4 and gives "a b". A
// blank text gives an empty one.
std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t"), last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

bool sameLines(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (trimmed(a[i]) != trimmed(b[i])) return false;
    return true;
}

// Words alike, numbers by value: "0.4" says what "0.40" says.
bool sameWord(const std::string& a, const std::string& b) {
    if (a == b) return true;
    char* endA = nullptr;
    char* endB = nullptr;
    const double x = std::strtod(a.c_str(), &endA), y = std::strtod(b.c_str(), &endB);
    // Both words must be numbers to their last character: "0.4x" stops at the x and fails, and a
    // word with no number leaves its end at its start.
    return endA != a.c_str() && *endA == '\0' && endB != b.c_str() && *endB == '\0' && x == y;
}

bool sameMeaning(const std::string& a, const std::string& b) {
    std::istringstream wordsA(a), wordsB(b);
    std::string x, y;
    while (true) {
        // Both lines are read before either result is tested, so a line with an extra word at its
        // end counts as different. Spacing does not matter: "1  0.50" matches "1 0.5".
        const bool moreA = static_cast<bool>(wordsA >> x), moreB = static_cast<bool>(wordsB >> y);
        if (moreA != moreB) return false;
        if (!moreA) return true;
        if (!sameWord(x, y)) return false;
    }
}

// True when the file gives some line and every line it gives says what the
// defaults say (an empty line leaves its defaults), so that loading it
// rightly changes nothing.
bool givesOnlyDefaults(const std::vector<std::string>& file, const std::vector<std::string>& defaults) {
    bool givesAny = false;
    for (size_t i = 0; i < file.size(); ++i) {
        if (trimmed(file[i]).empty()) continue;
        // Lines are matched by position, so a filled line beyond the last default cannot be a
        // default.
        if (i >= defaults.size() || !sameMeaning(file[i], defaults[i])) return false;
        givesAny = true;
    }
    return givesAny;
}

}  // namespace

std::string ModifierInstance::savedWord() const {
    return (serverName.rfind("LW_", 0) == 0 ? serverName.substr(3) : serverName) + " ";
}

bool ModifierInstance::startsWithItemName(const std::vector<std::string>& saved) const {
    return !saved.empty() && saved[0].rfind(savedWord(), 0) == 0;
}

// A NaN or infinite number in the settings would reach every frame's motion.
// Each word is looked at as the module's formatted input would read a
// number from it (a prefix: "nan2" gives NaN); a tracker's first line is an
// item's name, whatever it holds.
bool ModifierInstance::checkFiniteNumbers(const std::vector<std::string>& lines, bool nameFirst,
                                          const std::string& path, std::string& error) const {
    bool nameLine = nameFirst;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (trimmed(lines[i]).empty() && nameLine) continue;  // the name is the first line that is not empty
        if (std::exchange(nameLine, false)) continue;
        std::istringstream words(lines[i]);
        for (std::string word; words >> word;) {
            char* end = nullptr;
            const double value = std::strtod(word.c_str(), &end);
            if (end != word.c_str() && !std::isfinite(value))
                return error = serverName + " refused the settings in " + path + ": line " + std::to_string(i + 1) +
                               " holds '" + plughost::printableText(word) + "', not a finite number",
                       false;
        }
    }
    return true;
}

ModifierInstance::~ModifierInstance() {
    // The instance is null when start failed before or in create. The members are destroyed after
    // this body, so the module file is still open while its handler runs.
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
    // Activation fills in the handler's functions, so it has to succeed before create, load, save
    // or destroy can be called.
    int result = activate(3, plughost::hostGlobalLookup, &handler, nullptr);
    if (result != 0) {
        error = serverName + " activation returned " + std::to_string(result);
        return false;
    }
    // Starts as null because a handler may fail without giving a reason; the general text is used
    // then.
    const char* createError = nullptr;
    instance = handler.create(&createError, item);
    if (!instance) {
        error = createError ? createError : "create failed";
        return false;
    }
    if (settingsPath.empty()) return true;
    std::string settings;
    if (!plughost::readInputFile(settingsPath, kLargestSettingsFile, settings, error)) return false;
    return loadSettings(plughost::textLines(settings), settingsPath, error);
}

bool ModifierInstance::loadSettings(const std::vector<std::string>& lines, const std::string& path,
                                    std::string& error) {
    const std::vector<std::string> before = savedLines(handler, instance);
    if (!checkFiniteNumbers(lines, startsWithItemName(before), path, error)) return false;
    plughost::MemoryLoadState loader(lines);
    if (const char* message = handler.load(instance, loader.state())) {
        error = serverName + " refused the settings in " + path + ": " + plughost::printableText(message);
        return false;
    }
    const std::vector<std::string> after = savedLines(handler, instance);
    // A tracking modifier takes its first line as the followed item's name,
    // whatever it holds; the lines after it are its own settings.
    const bool tracking = startsWithItemName(after);
    if (tracking) trackedName = trimmed(after[0].substr(savedWord().size()));
    const size_t skip = tracking ? 1 : 0;
    auto rest = [skip](const std::vector<std::string>& v) {
        return std::vector<std::string>(v.begin() + static_cast<std::ptrdiff_t>(std::min(skip, v.size())), v.end());
    };
    // A module reads what it can and keeps its defaults for the rest, so
    // settings it could not read at all show only as nothing changed.
    if (sameLines(rest(after), rest(before)) && !givesOnlyDefaults(rest(lines), rest(before))) {
        error = serverName + " could not read the settings in " + path + " (it would run with its defaults)";
        return false;
    }
    return true;
}

namespace {

bool loadToolScene(const std::string& path, plughost::Scene& scene, std::string& error) {
    // The example scene stands unless a path is given, in which case the file's text is read over
    // it.
    std::string text = plughost::kExampleSceneText;
    if (!path.empty() && !plughost::readInputFile(path, kLargestSceneFile, text, error)) return false;
    if (plughost::readSceneText(text, scene, error)) return true;
    error = "scene " + plughost::printableText(error);
    return false;
}

// A given name is looked up and may give null, with no fallback to another item. Without a name
// the first object in scene order is taken. The result points into the scene, which must outlive
// it.
const plughost::SceneItem* pickItem(plughost::Scene& scene, const std::string& name) {
    if (!name.empty()) return scene.findByName(name);
    for (const plughost::SceneItem& item : scene.items())
        if (item.type == kItemObject) return &item;
    return nullptr;
}

// The first few names: a scene of thousands of items is not listed whole.
std::string itemList(const plughost::Scene& scene) {
    constexpr size_t kNamesShown = 20;
    const size_t count = scene.items().size();
    std::string list;
    for (size_t i = 0; i < count && i < kNamesShown; ++i)
        list += (list.empty() ? "" : ", ") + plughost::printableText(scene.items()[i].name);
    if (count > kNamesShown) list += " and " + std::to_string(count - kNamesShown) + " more";
    return list.empty() ? "" : " (it holds " + list + ")";
}

// A tracking modifier finds the item it follows by name; a name the scene
// lacks leaves it following nothing.
bool checkTrackedItem(ModifierRun& run, std::string& error) {
    const std::string& name = run.modifier.trackedName;
    const std::string& server = run.modifier.serverName;
    if (name.empty() || name == "(none)" || run.host.scene.findByName(name)) return true;
    return error = server + " follows '" + plughost::printableText(name) +
                   "' (the first line of its settings), and the scene " + "has no item of that name" +
                   itemList(run.host.scene),
           false;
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
    if (!run.item) {
        if (options.itemName.empty()) return error = "the scene has no object to carry the modifier", false;
        return error = "no item named '" + plughost::printableText(options.itemName) + "' in the scene" +
                       itemList(run.host.scene),
               false;
    }
    if (!run.modifier.start(options.module, run.item->id, options.settingsPath, error)) return false;
    return checkTrackedItem(run, error);
}
