// Scenes written as text, for the tool and for tests:
//   fps 30                 frames 0 60            region 0 0 639 479
//   object Ball            light Key              camera Cam
//   bone Arm Ball          (a bone under the object Ball)
//   position T X Y Z       rotation T H P B (degrees)     scale T X Y Z
// Motion lines add a key to the item named last. '#' starts a comment.
#pragma once

#include <string>

#include "plughost/scene/scene.h"

namespace plughost {

// Reads the text into the scene; false with the line number and reason in error.
bool readSceneText(const std::string& text, Scene& scene, std::string& error);

// A small example: a ball rolling along X, a key light and a camera.
extern const char* const kExampleSceneText;

}  // namespace plughost
