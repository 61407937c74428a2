// What the user is told when the panel's window cannot be opened. The window
// side shows them at each failing step; the native build, which has no
// window side, shows the window-creation pair.
#pragma once

inline constexpr const char* kTryFreeing = "Try freeing RAM, or restarting LightWave?";
inline constexpr const char* kNoDisplayInfo = "Error: Cannot open Lightwave's Display Info";
inline constexpr const char* kBadDisplayInfo = "Error: LightWave's Display Info is incorrect!";
inline constexpr const char* kNoInterfaceWindow = "Error: Can't open interface window";
// The panel's width and height fill the two numbers.
inline constexpr const char* kSmallDisplayFormat =
    "This plugin's interface requires a screen resolution of at least %d by %d.";
