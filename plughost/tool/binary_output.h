// Binary output (an image, a settings file of the panel's form) is never
// written to a terminal: it would fill the screen with raw bytes and can
// leave the terminal in a strange state.
#pragma once

#include <string>

// False with the reason when `path` is "-" and standard output is a terminal.
bool binaryOutputAllowed(const std::string& option, const std::string& path, std::string& error);
