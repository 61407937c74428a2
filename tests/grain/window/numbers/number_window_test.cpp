// The windows behind the filter's numbers: the edit field and the drag
// button each number makes as children of the panel, their identifiers and
// places, the label, the colours the panel answers for a field, and what
// closing leaves.
#include "tests/grain/window/filter_window_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "grain/controls/plugin_panel.h"
#include "grain/window/elements/panel_text.h"

namespace grain_window_testing {
namespace {

using plughost::callWith;

std::vector<PanelNumber*> numbersOf(const GrainFilter& f) {
    return {f.scale,    f.redConst,   f.redProp,   f.greenConst, f.greenProp, f.blueConst,
            f.blueProp, f.whiteConst, f.whiteProp, f.clipSoft,   f.clipLevel};
}

// A child window as the panel holds it.
struct Child {
    std::string className;
    LONG style = 0, extendedStyle = 0;
    RECT place{};  // in the panel's client coordinates
    int id = 0;
    LONG_PTR userData = 0;
    HWND parent = nullptr;
};

Child childOf(HWND window, HWND panel) {
    Child c;
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    c.className = name;
    for (char& ch : c.className) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    c.style = GetWindowLongA(window, GWL_STYLE);
    c.extendedStyle = GetWindowLongA(window, GWL_EXSTYLE);
    GetWindowRect(window, &c.place);
    MapWindowPoints(HWND_DESKTOP, panel, reinterpret_cast<POINT*>(&c.place), 2);
    c.id = GetDlgCtrlID(window);
    c.userData = GetWindowLongPtrA(window, GWLP_USERDATA);
    c.parent = GetParent(window);
    return c;
}

struct NumberWindows {
    Child field, dragButton;
    int fieldId, dragButtonId;
    std::string labelName;
    int labelX, labelY, labelRight;
    uint8_t labelAlignment;
};

TEST_F(FilterWindowTest, EachNumberHasAnEditFieldAndAnOwnerDrawnDragButtonOfItsOwn) {
    std::vector<NumberWindows> seen;
    std::vector<HWND> windows;
    HWND panelWindow = nullptr;
    const std::vector<PanelNumber*> numbers = numbersOf(*filter);
    ASSERT_FALSE(runPanel({
        callWith([&](void* window) {
            HWND panel = static_cast<HWND>(window);
            panelWindow = panel;
            for (PanelNumber* n : numbers) {
                const PanelText* label = asKind<PanelText>(headerOf(n->editing.label), kKindText);
                ASSERT_NE(label, nullptr) << headerOf(&n->common)->name;
                seen.push_back({childOf(fieldOf(n), panel), childOf(dragButtonOf(n), panel), n->editing.fieldId,
                                n->editing.dragButtonId, headerOf(&label->common)->name, label->common.x,
                                label->common.y, headerOf(&label->common)->right, label->horizontal});
                windows.push_back(fieldOf(n));
                windows.push_back(dragButtonOf(n));
            }
        }),
        continueByKey(),
    }));
    ASSERT_EQ(seen.size(), numbers.size());
    int expectedId = 1;  // the counter as the panel's lay-out at opening sets it
    for (size_t i = 0; i < numbers.size(); ++i) {
        const PanelNumber* n = numbers[i];
        const NumberWindows& w = seen[i];
        const std::string name = headerOf(&n->common)->name;
        SCOPED_TRACE(name);
        const int x = n->common.x, y = n->common.y;

        EXPECT_EQ(w.field.className, "edit");
        EXPECT_EQ(w.field.style & (WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL);
        EXPECT_EQ(w.field.style & (WS_BORDER | ES_MULTILINE | ES_READONLY), 0);
        EXPECT_EQ(w.field.place.left, x);
        EXPECT_EQ(w.field.place.top, y);
        EXPECT_EQ(w.field.place.right - w.field.place.left, 75);
        EXPECT_EQ(w.field.place.bottom - w.field.place.top, n->fieldHeight);

        // Right of the frame (two pixels round the field) by 2, centred on it.
        EXPECT_EQ(w.dragButton.className, "button");
        EXPECT_EQ(w.dragButton.style & BS_TYPEMASK, BS_OWNERDRAW);
        EXPECT_EQ(w.dragButton.style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
        EXPECT_EQ(w.dragButton.place.left, x + 75 + 2 + 2);
        EXPECT_EQ(w.dragButton.place.top, y - 2 + (n->fieldHeight + 4 - 17) / 2);
        EXPECT_EQ(w.dragButton.place.right - w.dragButton.place.left, 20);
        EXPECT_EQ(w.dragButton.place.bottom - w.dragButton.place.top, 17);

        for (const Child* c : {&w.field, &w.dragButton}) {
            EXPECT_EQ(c->extendedStyle & ~WS_EX_NOPARENTNOTIFY, 0);
            EXPECT_EQ(c->parent, panelWindow);
            EXPECT_EQ(c->userData, reinterpret_cast<LONG_PTR>(n));
        }
        // Identifiers from the panel's counter, one after the other in list
        // order, the field's before its button's.
        EXPECT_EQ(w.field.id, w.fieldId);
        EXPECT_EQ(w.dragButton.id, w.dragButtonId);
        EXPECT_EQ(w.fieldId, expectedId);
        EXPECT_EQ(w.dragButtonId, expectedId + 1);
        expectedId += 2;

        // The label right-aligned 5 pixels left of the frame, on its middle
        // row (an engraved one reaches a pixel further).
        EXPECT_EQ(w.labelName, name + "_label");
        EXPECT_EQ(w.labelX, x - 2 - 5);
        EXPECT_EQ(w.labelY, y + n->fieldHeight / 2);
        EXPECT_EQ(w.labelAlignment, kAlignEnd);
        EXPECT_LE(w.labelRight, x - 2 - 5 + (n->common.ghosted ? 2 : 1));
    }

    // Closing destroyed both windows and reset the editing state.
    for (HWND window : windows) EXPECT_FALSE(IsWindow(window));
    for (const PanelNumber* n : numbers) {
        EXPECT_EQ(n->editing.fieldWindow, nullptr);
        EXPECT_EQ(n->editing.dragButtonWindow, nullptr);
        EXPECT_EQ(n->editing.label, nullptr);
        EXPECT_EQ(n->editing.fieldId, kNumberFieldIdAfterReset);
        EXPECT_EQ(headerOf(&n->common)->left, -1);
    }
}

// What the panel answers when a field asks for its colours.
struct ColourAnswer {
    LRESULT result = 0;
    COLORREF text = 0, brush = 0;
    int backgroundMode = 0;
};

ColourAnswer askColours(HWND panel, HWND asking) {
    ColourAnswer a;
    HDC dc = GetDC(asking);
    a.result = SendMessageA(panel, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(asking));
    a.text = GetTextColor(dc) & 0xFFFFFF;
    a.backgroundMode = GetBkMode(dc);
    LOGBRUSH brush{};
    if (a.result && GetObjectA(reinterpret_cast<HBRUSH>(a.result), sizeof brush, &brush) == sizeof brush)
        a.brush = brush.lbColor & 0xFFFFFF;
    ReleaseDC(asking, dc);
    return a;
}

TEST_F(FilterWindowTest, AFieldAsksForColoursAndGetsItsTextColourAndBrush) {
    filter->scale->animationMode = kAnimateLinear;
    struct Case {
        const char* name;
        PanelNumber* number;
        COLORREF text, brush;
    };
    const Case cases[] = {
        {"editable", filter->redConst, RGB(214, 214, 214), RGB(76, 76, 76)},
        {"ghosted", filter->clipSoft, RGB(120, 120, 120), RGB(98, 98, 98)},
        {"animated", filter->scale, RGB(120, 120, 120), RGB(98, 98, 98)},
    };
    std::vector<ColourAnswer> answers;
    std::vector<LRESULT> brushes;  // the fields' own, while the panel is open
    LRESULT forDragButton = 0;
    ASSERT_FALSE(runPanel({
        callWith([&](void* window) {
            HWND panel = static_cast<HWND>(window);
            for (const Case& c : cases) {
                answers.push_back(askColours(panel, fieldOf(c.number)));
                brushes.push_back(reinterpret_cast<LRESULT>(c.number->editing.fieldBrush));
            }
            forDragButton = askColours(panel, dragButtonOf(filter->redConst)).result;
        }),
        continueByKey(),
    }));
    ASSERT_EQ(answers.size(), std::size(cases));
    for (size_t i = 0; i < answers.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(answers[i].result, brushes[i]) << c.name;
        EXPECT_EQ(answers[i].text, c.text) << c.name;
        EXPECT_EQ(answers[i].brush, c.brush) << c.name;
        EXPECT_EQ(answers[i].backgroundMode, TRANSPARENT) << c.name;
    }
    // A window that is no number's field gets no number's brush.
    for (LRESULT brush : brushes) EXPECT_NE(forDragButton, brush);
}

}  // namespace
}  // namespace grain_window_testing
