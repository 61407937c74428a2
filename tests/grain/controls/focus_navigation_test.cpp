// Focus moves within a tab group, skips ghosted records and wraps around.
#include "tests/grain/controls/control_fixture.h"

#include <cctype>

#include "grain/controls/focus_navigation.h"

using namespace control_testing;

namespace {

// A panel laid out from a one-line picture: each letter a record named after
// itself, its tab group the digit behind it, a lower-case letter ghosted.
// "A1 B1 t0 c1 D2 E1" is A, B in group 1, t in group 0, c ghosted in 1, ...
class FocusNavigation : public PanelTest {
protected:
    void build(const std::string& picture) {
        for (size_t i = 0; i + 1 < picture.size(); i += 3) {
            std::string name(1, picture[i]);
            ProbeBody* probe = createProbe(panel, name.c_str(), &log, static_cast<int16_t>(picture[i + 1] - '0'));
            probe->common.ghosted = std::islower(static_cast<unsigned char>(picture[i])) ? 1 : 0;
        }
    }
    ControlCommon* find(char name) {
        for (PanelControl* node = panelHeader(panel)->next; node; node = node->next) {
            if (node->name[0] == name) return commonOf(node);
        }
        return nullptr;
    }
};

struct FocusCase {
    const char* picture;
    char from;
    int direction;
    char expected;
};

const FocusCase kCases[] = {
    // forward: the next of the group, skipping ghosted and other groups
    {"A1 B1 t0 c1 D2 E1", 'A', kFocusForward, 'B'},
    {"A1 B1 t0 c1 D2 E1", 'B', kFocusForward, 'E'},
    // forward wraps around to the first of the group
    {"A1 B1 t0 c1 D2 E1", 'E', kFocusForward, 'A'},
    // the second of two is ghosted: wrap-around finds the first again
    {"A1 b1", 'A', kFocusForward, 'A'},
    // backward: the previous of the group
    {"A1 B1 t0 c1 D2 E1", 'E', kFocusBackward, 'B'},
    {"A1 B1 t0 c1 D2 E1", 'B', kFocusBackward, 'A'},
    // backward wraps around to the last of the group; any other direction too
    {"A1 B1 t0 c1 D2 E1", 'A', kFocusBackward, 'E'},
    {"A1 B1 t0 c1 D2 E1", 'A', 7, 'E'},
    // alone in its group, in either direction
    {"A1 B1 t0 c1 D2 E1", 'D', kFocusForward, 'D'},
    {"A1 B1 t0 c1 D2 E1", 'D', kFocusBackward, 'D'},
    // a ghosted record with no other of its group stays where it is
    {"a1 T0", 'a', kFocusForward, 'a'},
    {"a1 T0", 'a', kFocusBackward, 'a'},
    // from a ghosted record the focus still moves on
    {"A1 b1 C1", 'b', kFocusForward, 'C'},
    {"A1 b1 C1", 'b', kFocusBackward, 'A'},
    // no group, or direction 0: the record itself
    {"A1 T0 B0", 'T', kFocusForward, 'T'},
    {"A1 B1", 'A', kFocusStay, 'A'},
};

}  // namespace

TEST_F(FocusNavigation, NeighbourInTheTabGroup) {
    for (const FocusCase& c : kCases) {
        destroyPanel(panel);
        panel = CreatePanel("Test", nullptr, 10, 10);
        build(c.picture);
        ControlCommon* found = focusNeighbour(find(c.from), c.direction);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(headerOf(found)->name[0], c.expected)
            << c.picture << " from " << c.from << " direction " << c.direction;
    }
}

TEST_F(FocusNavigation, FocusNextCallsTheNeighboursFocusSlot) {
    build("A1 B1 C1");
    focusNext(find('C'), kFocusForward);
    focusNext(find('A'), kFocusBackward);
    focusNext(nullptr, kFocusForward);
    EXPECT_EQ(log, (std::vector<std::string>{"focus A", "focus C"}));
}

TEST_F(FocusNavigation, ANeighbourWithoutFocusSlotIsLeftAlone) {
    build("A1 B1");
    headerOf(find('B'))->operations.focus = nullptr;
    focusNext(find('A'), kFocusForward);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(focusNeighbour(nullptr, kFocusForward), nullptr);
}
