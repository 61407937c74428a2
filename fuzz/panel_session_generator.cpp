/*
 * Writes random panel sessions as script text and reads back the preset such a script names.
 * randomSession writes the settings line, then 1 to 30 steps from addStep, then perhaps a closing
 * line. addStep draws a kind of step and asks clickPoint or typedText for its details. All draws
 * come from the caller's one generator, so adding, dropping or reordering a draw changes every
 * later step for the same seed.
 */
#include "fuzz/panel_session_generator.h"

#include <cstdio>
#include <sstream>

namespace panel_sessions {

namespace {

struct Point {
    int x, y;
};

// Where a user's clicks matter: the apply choices, the check boxes, the
// numbers' fields and drag buttons, the file buttons, the about corner.
constexpr Point kNumbers[] = {{204, 158}, {125, 218}, {243, 218}, {125, 243}, {243, 243}, {125, 268},
                              {243, 268}, {125, 293}, {243, 293}, {228, 353}, {228, 378}};
constexpr Point kButtons[] = {{295, 59},  {295, 77},  {295, 95},  {295, 113}, {295, 131},
                              {295, 190}, {239, 331}, {260, 429}, {281, 429}, {2, 2}};
// Inside points run from 0 to 362 across and 0 to 442 down.
constexpr int kPanelWidth = 363, kPanelHeight = 443;
constexpr int kFieldWidth = 75;
constexpr const char* kKeys[] = {"enter", "tab", "escape", "backquote", "left", "up", "right", "down"};

// Both ends are included. The standard leaves the distribution's algorithm to the library, so a
// seed repeats a session only with the same library; the written script does not depend on it.
int between(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
bool chance(std::mt19937& random, int percent) { return between(random, 1, 100) <= percent; }

template <class T, size_t N>
const T& pick(std::mt19937& random, const T (&items)[N]) {
    return items[between(random, 0, static_cast<int>(N) - 1)];
}

Point fieldOf(Point number) { return {number.x + 30, number.y + 8}; }
// Just past the field's right end: {204, 158} gives 204 + 75 + 9 = 288 and 166.
Point dragButtonOf(Point number) { return {number.x + kFieldWidth + 9, number.y + 8}; }

// Inside the window, just outside it, or on something that takes clicks.
Point clickPoint(std::mt19937& random) {
    const int kind = between(random, 1, 10);
    if (kind <= 3) return {between(random, 0, kPanelWidth - 1), between(random, 0, kPanelHeight - 1)};
    if (kind == 4) {
        const bool side = chance(random, 50);
        const int off = between(random, 1, 8);
        // Only x has to lie outside, at -8 to -1 or 363 to 370; y may fall anywhere along that
        // side, corners included.
        if (side) return {chance(random, 50) ? -off : kPanelWidth - 1 + off, between(random, -8, kPanelHeight + 8)};
        return {between(random, -8, kPanelWidth + 8), chance(random, 50) ? -off : kPanelHeight - 1 + off};
    }
    const Point spot = kind <= 7 ? pick(random, kButtons) : fieldOf(pick(random, kNumbers));
    // Up to 3 pixels off, so that clicks also land near the edges of small targets.
    return {spot.x + between(random, -3, 3), spot.y + between(random, -3, 3)};
}

char typedByte(std::mt19937& random) {
    static constexpr char kNumberText[] = "0123456789.-+eE ";
    const int kind = between(random, 1, 10);
    // The array's size counts the terminator, so the last index is 17 - 2 = 15, the space.
    if (kind <= 6) return kNumberText[between(random, 0, sizeof kNumberText - 2)];
    if (kind <= 9) return static_cast<char>(between(random, 0x20, 0x7E));
    return static_cast<char>(between(random, 0, 255));
}

// Mostly a few characters, now and then a line's worth or thousands.
std::string typedText(std::mt19937& random) {
    const int kind = between(random, 1, 10);
    // Counts bytes before escaping: 3000 bytes can become 12000 characters of script.
    const int length = kind <= 7   ? between(random, 1, 8)
                       : kind <= 9 ? between(random, 9, 80)
                                   : between(random, 81, 3000);
    std::string text;
    for (int i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(typedByte(random));
        // A raw newline would end the script line early, so it is written as \x0a; a backslash
        // becomes \x5c so that it cannot pass for an escape. The unsigned type keeps bytes from
        // 0x80 up at two hex digits, which fit the five chars with the terminator.
        if (c < 0x20 || c >= 0x7F || c == '\\') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            text += escaped;
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

void addStep(std::mt19937& random, std::ostringstream& out) {
    // Out of 100: 30 clicks, 12 keys, 20 texts, 8 drags, 8 moves, 10 waits, 8 file answers, 4
    // about clicks.
    const int kind = between(random, 1, 100);
    if (kind <= 30) {
        const Point p = clickPoint(random);
        out << "click " << p.x << ' ' << p.y << '\n';
    } else if (kind <= 42) {
        out << "key " << pick(random, kKeys) << '\n';
    } else if (kind <= 62) {
        out << "type " << typedText(random) << '\n';
    } else if (kind <= 70) {
        const Point from = chance(random, 70) ? dragButtonOf(pick(random, kNumbers)) : clickPoint(random);
        out << "drag " << from.x << ' ' << from.y << ' ' << from.x + between(random, -300, 300) << ' '
            << from.y + between(random, -20, 20) << '\n';
    } else if (kind <= 78) {
        out << "move " << between(random, -8, kPanelWidth + 8) << ' ' << between(random, -8, kPanelHeight + 8) << '\n';
    } else if (kind <= 88) {
        out << "wait " << between(random, 1, 20) << '\n';
    } else if (kind <= 96) {
        // The answer is written before the click on the button that asks for it.
        out << (chance(random, 80) ? std::string("file ") + kSessionFile : std::string("file")) << '\n';
        out << "click " << (chance(random, 50) ? 260 : 281) << " 429\n";
    } else {
        out << "click 2 2\n";  // the about panel
    }
}

}  // namespace

std::string randomSession(std::mt19937& random, std::span<const std::string> presets) {
    std::ostringstream out;
    // -1 stands for the defaults, which are also the only choice when presets is empty.
    const int preset = between(random, -1, static_cast<int>(presets.size()) - 1);
    out << "# settings " << (preset < 0 ? std::string("defaults") : presets[static_cast<size_t>(preset)]) << '\n';
    const int steps = between(random, 1, 30);
    for (int i = 0; i < steps; ++i) addStep(random, out);
    // Four in ten continue, four cancel, and two leave the panel open for whoever plays the
    // script.
    const int ending = between(random, 1, 10);
    if (ending <= 4) out << "continue\n";
    else if (ending <= 8) out << "cancel\n";
    return out.str();
}

std::string sessionPreset(const std::string& script) {
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string head = "# settings ";
        // Kept findings have fault lines above the settings line, so other lines are skipped; the
        // first match decides.
        if (line.compare(0, head.size(), head) != 0) continue;
        std::string name = line.substr(head.size());
        while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
        return name == "defaults" ? std::string() : name;
    }
    return {};
}

}  // namespace panel_sessions
