// The motion modifiers' settings as `plughost motion MODULE --list-settings`
// lists them, from each module's settings table: name, default, the range
// the panel offers and the panel's label.
#pragma once

#include <string>

// The list of pendulon, rotaval or trailmate (a module file's path goes by
// its file name); false for any other module.
bool motionSettingListText(const std::string& module, std::string& text);
