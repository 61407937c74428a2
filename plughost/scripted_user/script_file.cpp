/*
 * Translates a script into UserStep values, one line at a time: the first word picks the step, and
 * the rest is read as numbers or taken as raw text. Steps are appended to the caller's list, and
 * the first bad line ends the reading with the steps before it left in that list. In the other
 * direction, closesPanel recognises the steps that end the panel by their click coordinates.
 */
#include "plughost/scripted_user/script_file.h"

#include <sstream>

namespace plughost {

namespace {

// The keys a script names, as virtual key codes.
struct NamedKey {
    const char* name;
    unsigned code;
};
constexpr NamedKey kNamedKeys[] = {
    {"enter", 0x0D}, {"tab", 0x09}, {"escape", 0x1B}, {"backquote", 0xC0},
    {"left", 0x25},  {"up", 0x26},  {"right", 0x27},  {"down", 0x28},
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns a\x41\n into "aA" and a carriage return. A backslash at the very end stays a backslash,
// and \x without two hexadecimal digits after it gives a plain x.
std::string unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        // Both give a carriage return, the character Windows delivers in WM_CHAR for Enter.
        if (next == 'n' || next == 'r') out += '\r';
        else if (next == 't') out += '\t';
        else if (next == 'x' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            // Moves to the second digit; the loop's own increment then passes it.
            i += 2;
        } else out += next;  // \\ and any other escaped character stand for themselves
    }
    return out;
}

// The rest of the line after the step's word and one blank.
std::string restAfter(const std::string& line, const std::string& word) {
    // The line must begin with the word, as the caller ensures, so the search ends at its start.
    // Only one blank is dropped: further ones belong to the text.
    size_t at = line.find(word) + word.size();
    if (at < line.size() && line[at] == ' ') ++at;
    return line.substr(at);
}

// Names are tried first, then a decimal number from 1 to 254, so "13" and "enter" give the same
// key.
bool keyCode(const std::string& name, unsigned& key) {
    for (const NamedKey& named : kNamedKeys)
        if (name == named.name) return key = named.code, true;
    std::istringstream number(name);
    return number >> key && key != 0 && key <= 0xFE;
}

bool readInts(std::istringstream& in, int* values, int count) {
    for (int i = 0; i < count; ++i)
        if (!(in >> values[i])) return false;
    std::string rest;
    // Anything after the last number makes the line wrong: "click 10 20 30" is refused.
    return !(in >> rest);
}

// One line's step; false with what is wrong.
bool parseLine(const std::string& line, std::vector<UserStep>& steps, std::string& what) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    int v[4] = {};
    if (word == "type") {
        steps.push_back(typeText(unescaped(restAfter(line, word))));
    } else if (word == "file") {
        // Not unescaped, unlike typed text, so the backslashes of a Windows path stay as written.
        steps.push_back(chooseFile(restAfter(line, word)));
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
        if (!keyCode(name, key))
            return what = "key takes enter, tab, escape, backquote, left, up, right, down or a key code", false;
        steps.push_back(pressKey(key));
    } else if (word == "wait") {
        if (!readInts(in, v, 1) || v[0] < 0 || v[0] > 10000) return what = "wait takes a number of ticks", false;
        // A tick plays at most one step, so "wait 3" becomes three steps that do nothing. The
        // limit above keeps the list from growing without bound.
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
        // Text with Windows line ends leaves a carriage return on each line, which would otherwise
        // become part of typed text or a path.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string what;
        // Cutting the leading blanks puts the word at position 0, where restAfter expects it.
        if (!parseLine(line.substr(first), steps, what)) {
            error = "line " + std::to_string(number) + ": " + what;
            return false;
        }
    }
    return true;
}

// Continue and Cancel are ordinary clicks once parsed, so only the point tells them apart: "click
// 70 429" counts just as "continue" does.
bool closesPanel(const UserStep& step) {
    if (step.act != UserAct::Click) return false;
    return (step.x == kFilterContinueX && step.y == kFilterContinueY) ||
           (step.x == kFilterCancelX && step.y == kFilterCancelY);
}

}  // namespace plughost
