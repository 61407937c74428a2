/*
 * Reads scene text line by line into a Scene, choosing what to do by the first word of each line.
 * Settings and items reach the scene at once, while keys are gathered per item and handed to its
 * tracks when the next item starts or the text ends. The first bad line stops the reading; what
 * earlier lines put into the scene stays there, but keys still being gathered are not added.
 */
#include "plughost/scene/scene_text.h"

#include <numbers>
#include <sstream>
#include <utility>
#include <vector>

namespace plughost {

// The numbers fit together: 60 frames at 30 a second are two seconds, and 4 units of travel on a
// radius of 0.5 are 8 radians, about 458.4 degrees.
const char* const kExampleSceneText =
    "# A ball rolling along X for two seconds.\n"
    "fps 30\n"
    "frames 0 60\n"
    "object Ball\n"
    "position 0 0 0.5 0\n"
    "position 2 4 0.5 0\n"
    "rotation 0 0 0 0\n"
    "rotation 2 0 0 -458.4\n"
    "light Key\n"
    "position 0 2 4 -2\n"
    "camera Camera\n"
    "position 0 0 1.5 -6\n";

namespace {

// The keys given for the item named last, added to its tracks together
// once its lines are over.
struct ItemKeys {
    // Stays valid while more items are added, because Scene never moves its items.
    SceneItem* item = nullptr;
    std::vector<Key> position, rotation, scale;

    // The exchange leaves the lists empty, ready for the next item. Before the first item there is
    // nothing to do.
    void addToItem() {
        if (!item) return;
        item->position.addKeys(std::exchange(position, {}));
        item->rotation.addKeys(std::exchange(rotation, {}));
        item->scale.addKeys(std::exchange(scale, {}));
    }
};

bool readVector(std::istringstream& in, Vec3& v) { return static_cast<bool>(in >> v[0] >> v[1] >> v[2]); }

bool addItem(const std::string& word, std::istringstream& in, Scene& scene, ItemKeys& keys, std::string& why) {
    std::string name;
    // The comma expression stores the reason and then returns false; the other readers here do the
    // same.
    if (!(in >> name)) return why = "a name is missing", false;
    // Must come before the item pointer changes, or the gathered keys would go to the new item.
    keys.addToItem();
    SceneItem*& last = keys.item;
    if (word == "object") last = &scene.add(kItemObject, name);
    else if (word == "light") last = &scene.add(kItemLight, name);
    else if (word == "camera") last = &scene.add(kItemCamera, name);
    else {
        std::string objectName;
        SceneItem* object = (in >> objectName) ? scene.findByName(objectName) : nullptr;
        // The lookup gives the first item of that name, and that one has to be an object.
        if (!object || object->type != kItemObject) return why = "a bone needs an object", false;
        last = &scene.add(kItemBone, name, object->id);
    }
    return true;
}

bool addKey(const std::string& word, std::istringstream& in, ItemKeys& keys, std::string& why) {
    double time;
    Vec3 v;
    if (!keys.item) return why = "a key before any item", false;
    if (!(in >> time) || !readVector(in, v)) return why = "a key needs a time and three numbers", false;
    if (word == "position") keys.position.push_back({time, v});
    else if (word == "scale") keys.scale.push_back({time, v});
    else {
        // Tracks hold radians: 90 in the text becomes about 1.571.
        for (double& angle : v) angle *= std::numbers::pi / 180.0;
        keys.rotation.push_back({time, v});
    }
    return true;
}

bool readLine(const std::string& line, Scene& scene, ItemKeys& keys, std::string& why) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::string word;
    // A blank line, or one with only a comment, has no word left and counts as read.
    if (!(in >> word)) return true;
    SceneInfo& info = scene.info;
    if (word == "fps") {
        if (!(in >> info.framesPerSecond) || !(info.framesPerSecond > 0)) return why = "bad frames per second", false;
        return true;
    }
    if (word == "frames") return (in >> info.firstFrame >> info.lastFrame) ? true : (why = "bad frame range", false);
    if (word == "region") {
        if (in >> info.regionFirstColumn >> info.regionFirstRow >> info.regionLastColumn >> info.regionLastRow)
            return true;
        return why = "bad region", false;
    }
    if (word == "object" || word == "light" || word == "camera" || word == "bone")
        return addItem(word, in, scene, keys, why);
    if (word == "position" || word == "rotation" || word == "scale") return addKey(word, in, keys, why);
    return why = "unknown word '" + word + "'", false;
}

}  // namespace

bool readSceneText(const std::string& text, Scene& scene, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    ItemKeys keys;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string why;
        if (!readLine(line, scene, keys, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    // No item line follows the last item, so its keys are handed over here.
    keys.addToItem();
    return true;
}

}  // namespace plughost
