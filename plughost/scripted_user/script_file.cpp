/*
 * Turns a script into the steps a ScriptedUser plays. parseUserScript drops blank and comment
 * lines and passes the others, without their indent, to parseLine, which matches the first word,
 * checks the arguments and appends one or more steps. The first bad line ends the parse with its
 * number and reason, while the steps of the lines before it stay in the vector.
 */
#include "plughost/scripted_user/script_file.h"

#include <sstream>

namespace plughost {

namespace {

constexpr unsigned kVirtualTab = 0x09;
constexpr unsigned kVirtualEnter = 0x0D;

// Both \n and \r become '\r', the character Windows sends for Enter. A backslash at the very end
// has nothing to escape and is kept.
std::string unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        if (next == 'n' || next == 'r') out += '\r';
        else if (next == 't') out += '\t';
        else out += next;  // \\ and any other escaped character stand for themselves
    }
    return out;
}

// Reads exactly `count` integers: a missing number or a leftover word fails, so "click 5" and
// "click 5 6 7" are both refused.
bool readInts(std::istringstream& in, int* values, int count) {
    for (int i = 0; i < count; ++i)
        if (!(in >> values[i])) return false;
    std::string rest;
    return !(in >> rest);
}

// One line's step; false with what is wrong.
bool parseLine(const std::string& line, std::vector<UserStep>& steps, std::string& what) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    int v[4] = {};
    if (word == "type") {
        // Only one space after the word is the separator. Any further spaces belong to the text
        // and are typed, so the line is cut by position and not read with >>.
        size_t at = line.find("type") + 4;
        if (at < line.size() && line[at] == ' ') ++at;
        steps.push_back(typeText(unescaped(line.substr(at))));
    } else if (word == "click" || word == "move") {
        if (!readInts(in, v, 2)) return what = word + " takes X Y", false;
        steps.push_back(word == "click" ? clickAt(v[0], v[1]) : moveTo(v[0], v[1]));
    } else if (word == "drag") {
        if (!readInts(in, v, 4)) return what = "drag takes X Y TOX TOY", false;
        steps.push_back(dragFrom(v[0], v[1], v[2], v[3]));
    } else if (word == "key") {
        std::string name;
        in >> name;
        unsigned key = 0;
        if (name == "enter") key = kVirtualEnter;
        else if (name == "tab") key = kVirtualTab;
        else {
            std::istringstream number(name);
            // Codes 1 to 0xFE pass, in decimal: "13" gives the same key as "enter".
            if (!(number >> key) || key == 0 || key > 0xFE) return what = "key takes enter, tab or a key code", false;
        }
        steps.push_back(pressKey(key));
    } else if (word == "wait") {
        if (!readInts(in, v, 1) || v[0] < 0 || v[0] > 10000) return what = "wait takes a number of ticks", false;
        // A wait is N separate empty steps, because the user plays at most one step a tick. The
        // limit of 10000 also bounds how far one line can grow the vector.
        for (int i = 0; i < v[0]; ++i) steps.push_back(callWith([](void*) {}));
    } else if (word == "continue" || word == "cancel") {
        std::string rest;
        if (in >> rest) return what = word + " takes nothing", false;
        steps.push_back(word == "continue" ? pressContinue() : pressCancel());
    } else {
        return what = "unknown step '" + word + "'", false;
    }
    return true;
}

}  // namespace

bool parseUserScript(const std::string& text, std::vector<UserStep>& steps, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string what;
        if (!parseLine(line.substr(first), steps, what)) {
            error = "line " + std::to_string(number) + ": " + what;
            return false;
        }
    }
    return true;
}

// Compares positions, not how the step was made, so a plain "click 70 429" counts as Continue too.
bool closesPanel(const UserStep& step) {
    if (step.act != UserAct::Click) return false;
    return (step.x == kFilterContinueX && step.y == kFilterContinueY) ||
           (step.x == kFilterCancelX && step.y == kFilterCancelY);
}

}  // namespace plughost
