// The grain filter's shipped presets: settings files in the panel's form in
// a folder `presets` beside the tool (the build puts assets/presets/ there,
// and an installed tool keeps its modules and that folder beside it). A
// preset's first comment line ("# ...") says what it is.
#pragma once

#include <string>

// The folder the presets are looked for in.
std::string presetFolder();

// The file of the preset NAME (with or without ".grain"); false with the
// reason, naming the presets there, when there is none of that name.
bool presetPath(const std::string& name, std::string& path, std::string& error);

// One line a preset: its name and what it is, then the folder.
std::string presetListText();
