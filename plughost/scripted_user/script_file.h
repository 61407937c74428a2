// A scripted user's steps written as text, one step a line:
//
//   click X Y          left button down and up at client point (X, Y)
//   type TEXT          the rest of the line typed, one character each;
//                      \n or \r is Enter, \t is Tab, \\ a backslash,
//                      \xHH the byte of hexadecimal value HH
//   key NAME|N         a key pressed and released: enter, tab, escape,
//                      backquote, left, up, right, down, or N a virtual
//                      key code
//   file PATH          from now on the Load and Save buttons' file requests
//                      answer PATH (the rest of the line); `file` alone:
//                      they are cancelled again, as without this step
//   move X Y           the mouse moved to (X, Y)
//   drag X Y TOX TOY   button down at (X, Y), the hand moved by
//                      (TOX - X, TOY - Y), button up
//   wait N             N timer ticks doing nothing
//   continue | cancel  the filter panel's Continue or Cancel button
//
// Blank lines and lines starting with # are skipped.
#pragma once

#include <string>
#include <vector>

#include "plughost/scripted_user/scripted_user.h"

namespace plughost {

// The steps of the script; false with "line N: what is wrong" otherwise.
bool parseUserScript(const std::string& text, std::vector<UserStep>& steps, std::string& error);

// Whether the step ends the panel (Continue or Cancel).
bool closesPanel(const UserStep& step);

}  // namespace plughost
