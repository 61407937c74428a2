// Random sessions of a user in the Speckora panel, written as scripts of
// plughost's scripted user (plughost/scripted_user/script_file.h), so that
// a failing one can be kept and played again as it was.
#pragma once

#include <random>
#include <span>
#include <string>

namespace panel_sessions {

// The file every session's file requests answer (the L and S buttons),
// relative to where the sessions run.
inline constexpr const char* kSessionFile = "panel-session.prm";

// One random session: a "# settings NAME" line naming the preset it starts
// from (or "# settings defaults"), then clicks inside and just outside the
// window, keys, typed text of any length and bytes, drags, moves, waits,
// file answers and the about panel, ending in continue, cancel or nothing.
std::string randomSession(std::mt19937& random, std::span<const std::string> presets);

// The preset a session's "# settings" line names; empty for the defaults
// or without such a line.
std::string sessionPreset(const std::string& script);

}  // namespace panel_sessions
