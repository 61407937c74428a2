// The stand-in host's panel toolkit, driven through its service record as a
// module drives it.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "plughost/host/host.h"
#include "plughost/panel_toolkit/bitmap_font.h"
#include "plughost/panel_toolkit/panel_layout.h"
#include "plughost/panel_toolkit/panel_picture.h"

using plughost::ToolkitControl;
using plughost::ToolkitPanel;

namespace {

// The null entry ends the list. The three texts before it have indexes 0 to 2, so choosing 2 picks
// "Y" and choosing 3 is refused.
const char* const kChoices[] = {"none", "X", "Y", nullptr};
const char* const kLines[] = {"first line", "second", nullptr};

// Calls in the order they fired, each with the control and the user data it was handed.
struct EventLog {
    std::vector<std::pair<PanelControl*, void*>> calls;
};
// The callback is a plain function that can capture nothing, so it finds the running test's log
// here. Null between tests.
EventLog* gEvents = nullptr;
void recordEvent(PanelControl* control, void* data) { gEvents->calls.push_back({control, data}); }

// The user data must already point to an int when this fires, since it is dereferenced unchecked.
void countDraw(PanelControl*, void* data) { ++*static_cast<int*>(data); }

// Members are built in the order declared: the host before the lookup of its services, and the
// services before the panel they create. The destructor's body runs before any member goes, so the
// panel is destroyed while its host still lives.
class PanelToolkitTest : public ::testing::Test {
protected:
    PanelToolkitTest() { gEvents = &events; }
    ~PanelToolkitTest() override {
        if (panel) services->destroy(panel);
        gEvents = nullptr;
    }

    PanelControl* add(const char* type, const char* label) {
        return services->addControl(panel, type, &description, label);
    }
    ToolkitControl& control(PanelControl* record) { return *static_cast<ToolkitControl*>(record->toolkit); }
    // Writes only as many words as it is given; later words keep what an earlier call left. Words
    // that hold a pointer are set after this call, because a 0 given as their placeholder would
    // overwrite them.
    void describe(std::initializer_list<intptr_t> words) {
        int i = 0;
        for (intptr_t word : words) description.words[i++].number = word;
    }

    plughost::Host host;
    PanelServices* services = static_cast<PanelServices*>(plughost::hostGlobalLookup("LWPanelServices", 0));
    PanelID panel = services->create("Test panel", services);
    ControlDescription description{};
    EventLog events;
};

}  // namespace

TEST_F(PanelToolkitTest, PlacesEachControlBelowTheOneAddedLast) {
    describe({kTypeNumber});
    PanelControl* first = add("FloatControl", "Short");
    PanelControl* second = add("FloatControl", "A longer label");
    ASSERT_TRUE(first && second);
    ToolkitControl& a = control(first);
    // This reference is read again after a third control is added, so the test also relies on a
    // control staying at its address.
    ToolkitControl& b = control(second);
    EXPECT_EQ(b.x, a.x);
    EXPECT_EQ(b.y, a.y + a.height);
    EXPECT_GT(b.labelWidth, a.labelWidth);
    EXPECT_GT(b.width, a.width);
    // Moved, it takes the next control along.
    PanelValue moved{};
    moved.integer = {kPanelValueInteger, 200, {nullptr}};
    second->set(second, kControlY, &moved);
    ToolkitControl& c = control(add("FloatControl", "Third"));
    // The second control now starts at 200, so the third starts at 200 plus its height and not at
    // the place the second had before.
    EXPECT_EQ(c.y, 200 + b.height);

    describe({kTypeArea, 0, 0});
    ToolkitControl& button = control(add("ButtonControl", "Press"));
    EXPECT_EQ(button.labelWidth, 0) << "a button carries its label inside";
    // A width of 0 was accepted above and left the size to the toolkit; a positive one is taken as
    // it is.
    describe({kTypeArea, 50, 0});
    EXPECT_EQ(control(add("ButtonControl", "Press")).width, 50);
}

// One description record serves two adds in a row, and the second sets only the words it needs.
// The 5 written for the list control must therefore reach the popup as its width.
TEST_F(PanelToolkitTest, DescriptionWordsACallDoesNotSetKeepTheirValues) {
    description.words[0].number = kTypeItem;
    description.words[1].global = plughost::hostGlobalLookup;
    description.words[2].number = 5;
    const ControlDescription before = description;
    ASSERT_NE(add("LWListControl", "Item"), nullptr);
    // Compares the whole record with a copy taken before the call, so a change to a word this type
    // does not use would show too.
    EXPECT_EQ(std::memcmp(&before, &description, sizeof description), 0) << "add control changes no word";
    description.words[0].number = kTypeChoice;
    description.words[1].texts = kChoices;
    PanelControl* popup = add("PopupControl", "from (");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(control(popup).describedWidth, 5) << "the third word is the list's 5";
    EXPECT_EQ(control(popup).textCount(), 3);
    // The described 5 is a minimum that the longest choice, "none", overrides.
    EXPECT_GE(control(popup).field().width, plughost::textWidth("none"))
        << "a width narrower than the choices widens to them";
}

// Each refusal must return null and leave the panel alive. The cases are a description type the
// control does not take, an unknown control name, a null list of choices, a range whose minimum 5
// is above its maximum 1, a canvas of no width and a button of negative width.
TEST_F(PanelToolkitTest, RefusesDescriptionsThatDoNotFitTheType) {
    struct Case {
        const char* type;
        std::vector<intptr_t> words;
    };
    const Case cases[] = {
        {"FloatControl", {kTypeBoolean}},       {"NoSuchControl", {kTypeNumber}},
        {"PopupControl", {kTypeChoice, 0, 0}},  {"MiniSliderControl", {kTypeRange, 10, 5, 1}},
        {"CanvasControl", {kTypeArea, 0, 100}}, {"ButtonControl", {kTypeArea, -1, 0}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or words would carry over: the range's fourth word, 1, would
        // still be there when the canvas is described.
        description = {};
        for (size_t i = 0; i < c.words.size(); ++i) description.words[i].number = c.words[i];
        EXPECT_EQ(add(c.type, "x"), nullptr) << c.type;
    }
    EXPECT_EQ(services->addControl(panel, "FloatControl", nullptr, "x"), nullptr);
    EXPECT_EQ(host.panels.livePanels(), 1);
}

// Actions go through the control as a user's would. One that is accepted changes the value and
// fires the callback; one that is refused returns false and fires nothing.
TEST_F(PanelToolkitTest, UserActionsKeepToTheControlAndFireItsCallback) {
    describe({kTypeRange, 40, -10, 10});
    PanelControl* slider = add("MiniSliderControl", "Slide");
    describe({kTypeChoice, 0, 0});
    description.words[1].texts = kChoices;
    PanelControl* popup = add("PopupControl", "Pick");
    describe({kTypeBoolean});
    PanelControl* box = add("BoolControl", "Tick");
    ASSERT_TRUE(slider && popup && box);
    int data = 0;
    // The hook record carries the callback in the first set and the user data in the second, so
    // each control needs both calls before it is used.
    for (PanelControl* record : {slider, popup, box}) {
        PanelValue hook{};
        hook.integer.type = kPanelValueInteger;
        hook.integer.pointer.callback = recordEvent;
        record->set(record, kControlEventCallback, &hook);
        hook.integer.pointer.data = &data;
        record->set(record, kControlUserData, &hook);
    }
    // 25.4 lies above the maximum of 10, so the entry is accepted but held to 10.
    EXPECT_TRUE(control(slider).enter(25.4));
    EXPECT_EQ(control(slider).integer, 10);
    EXPECT_FALSE(control(popup).choose(3));
    EXPECT_TRUE(control(popup).choose(2));
    EXPECT_EQ(control(popup).shownValue(), "Y");
    // A tick box takes no typed number; only a press changes it.
    EXPECT_FALSE(control(box).enter(1.0));
    EXPECT_TRUE(control(box).press());
    EXPECT_EQ(control(box).integer, 1);
    box->draw(box, kDrawGhosted);
    EXPECT_FALSE(control(box).press());
    box->draw(box, kDrawRedraw);
    EXPECT_TRUE(control(box).ghosted) << "a redraw keeps the ghosting";
    box->draw(box, kDrawNormal);
    EXPECT_TRUE(control(box).press());
    // Four actions were accepted: the slider's entry, the popup's second choice and two presses of
    // the box. The choice of 3, the number typed at the box and the press while ghosted add
    // nothing.
    ASSERT_EQ(events.calls.size(), 4u);
    EXPECT_EQ(events.calls[0], std::make_pair(slider, static_cast<void*>(&data)));
    EXPECT_EQ(events.calls[3].first, box);
}

TEST_F(PanelToolkitTest, ValuesTravelInTheirRecords) {
    describe({kTypeNumber});
    PanelControl* number = add("FloatControl", "Number");
    describe({kTypeItem});
    description.words[1].global = plughost::hostGlobalLookup;
    PanelControl* item = add("LWListControl", "Item");
    PanelValue value{};
    value.number = {kPanelValueFloat, 2.5};
    number->set(number, kControlValue, &value);
    // Cleared so that both the type and the 2.5 checked next must have been written by the get.
    value = {};
    number->get(number, kControlValue, &value);
    EXPECT_EQ(value.number.type, kPanelValueFloat);
    EXPECT_DOUBLE_EQ(value.number.value, 2.5);

    ItemID ball = host.scene.add(kItemObject, "Ball").id;
    value.integer = {kPanelValueInteger, static_cast<int32_t>(ball), {nullptr}};
    item->set(item, kControlValue, &value);
    EXPECT_EQ(control(item).shownValue(), "Ball");
    // Item 0 stands for no item, and the control shows that as text instead of failing the lookup.
    value.integer.value = 0;
    item->set(item, kControlValue, &value);
    EXPECT_EQ(control(item).shownValue(), "(none)");

    int height = 0;
    services->getAttribute(panel, kPanelHeight, &height);
    // Ten less still leaves room for both controls, so the height is kept exactly as asked.
    height -= 10;
    services->setAttribute(panel, kPanelHeight, &height);
    int now = 0;
    services->getAttribute(panel, kPanelHeight, &now);
    EXPECT_EQ(now, height);
    // Set shorter than its controls, the panel still shows them all.
    height = 1;
    services->setAttribute(panel, kPanelHeight, &height);
    services->getAttribute(panel, kPanelHeight, &now);
    // The least height is the bottom edge of the last control plus the margin, which replaces the
    // 1 asked for.
    EXPECT_EQ(now, control(item).y + control(item).height + plughost::kPanelMargin);
}

TEST_F(PanelToolkitTest, OpenRunsTheScriptAndCanvasesDrawOnlyWhileOpen) {
    describe({kTypeArea, 100, 50});
    PanelControl* canvas = add("CanvasControl", "");
    PanelValue hook{};
    hook.integer.type = kPanelValueInteger;
    hook.integer.pointer.callback = countDraw;
    canvas->set(canvas, kControlDrawCallback, &hook);
    int drawn = 0;
    hook.integer.pointer.data = &drawn;
    canvas->set(canvas, kControlUserData, &hook);
    canvas->draw(canvas, kDrawRedraw);
    // The control counts the request to draw even though the callback is not called.
    EXPECT_EQ(control(canvas).draws, 1);
    EXPECT_EQ(drawn, 0) << "a panel not on screen has nothing to draw into";

    EXPECT_EQ(services->open(panel, kOpenBlocking), 0) << "without a script the user cancels";
    EXPECT_EQ(drawn, 1) << "the canvas draws as the window appears";
    int ran = 0;
    // The script runs inside the open call below, so the locals it captures by reference are still
    // alive, and its checks run before open returns.
    host.panels.onOpen([&](ToolkitPanel& open) {
        ++ran;
        EXPECT_TRUE(open.isOpen);
        canvas->draw(canvas, kDrawRedraw);
        // One draw came from the first opening, one as this window appeared and one from the
        // redraw just above.
        EXPECT_EQ(drawn, 3);
        services->drawFunctions->line(panel, kPanelColourDetail, 1, 2, 3, 4);
        services->drawFunctions->text(panel, "hello", kPanelColourDetail, 5, 6);
        open.confirm();
    });
    // Returns 1 because the script confirmed; the earlier open without a script returned 0.
    EXPECT_EQ(services->open(panel, kOpenBlocking | kOpenCancel), 1);
    EXPECT_EQ(ran, 1);
    // The panel outlives its window, so the flags and the drawing recorded while it was open can
    // be read after it closes.
    auto* open = host.panels.livePanel(panel);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->openFlags, kOpenBlocking | kOpenCancel);
    ASSERT_EQ(open->drawn.lines.size(), 1u);
    EXPECT_EQ(open->drawn.lines[0].x2, 3);
    ASSERT_EQ(open->drawn.texts.size(), 1u);
    EXPECT_EQ(open->drawn.texts[0].text, "hello");
    EXPECT_EQ(services->drawFunctions->displayMetrics()->textHeight, host.panels.metrics.textHeight);
    host.panels.offerDisplayMetrics = false;
    // A caller must be ready for null here, as a host may offer no metrics.
    EXPECT_EQ(services->drawFunctions->displayMetrics(), nullptr);
}

TEST_F(PanelToolkitTest, ArrangedFailures) {
    describe({kTypeNumber});
    // With n calls made so far, n + 1 names the second add from here: "a" succeeds, "b" fails, and
    // "c" succeeds because just that one call is hit.
    host.panels.failControlAt = host.panels.controlCalls() + 1;
    EXPECT_NE(add("FloatControl", "a"), nullptr);
    EXPECT_EQ(add("FloatControl", "b"), nullptr);
    EXPECT_NE(add("FloatControl", "c"), nullptr);
    // Stops new panels only; the fixture's own panel still takes the controls added below.
    host.panels.failPanelCreation = true;
    EXPECT_EQ(services->create("Another", services), nullptr);
    describe({kTypeText});
    description.words[1].texts = kLines;
    ToolkitControl& text = control(add("TextControl", "Header"));
    EXPECT_EQ(text.textCount(), 2);
    describe({kTypeNumber});
    EXPECT_GT(text.height, control(add("FloatControl", "x")).height) << "two lines are taller than one";
}

// A slider set to a value far outside its range (a module loading 1e308 sets
// the largest int) draws its knob at the end of its track, as the end value
// does.
TEST_F(PanelToolkitTest, ASliderValueOutsideItsRangeDrawsTheKnobAtAnEnd) {
    describe({kTypeRange, 80, -180, 180});
    PanelControl* slider = add("MiniSliderControl", "Phase");
    ASSERT_TRUE(slider);
    // Sets the slider, renders the whole panel and returns one row of pixels across the track, so
    // two values can be compared by where the knob is drawn.
    auto trackPixels = [&](int32_t value) {
        PanelValue set{};
        set.integer = {kPanelValueInteger, value, {nullptr}};
        slider->set(slider, kControlValue, &set);
        const plughost::Image picture = plughost::renderPanel(*control(slider).panel);
        const plughost::Box box = control(slider).field();
        // The knob's top row, above the number's text (which a long number
        // runs past its field).
        std::vector<uint8_t> pixels;
        // The control's box is measured from below the picture's title, so the title's height is
        // added to reach the row in the picture.
        const int y = plughost::kPictureTitleHeight + box.y + 2;
        // The strip runs two pixels past the track on both sides, to take in a knob that overhangs
        // an end.
        for (int x = box.x + plughost::kRangeNumberWidth - 2; x < box.x + box.width + 2; ++x)
            for (int c = 0; c < picture.channels; ++c)
                pixels.push_back(picture.pixels[(static_cast<size_t>(y) * picture.width + x) * picture.channels + c]);
        return pixels;
    };
    const std::vector<uint8_t> atMaximum = trackPixels(180), atMinimum = trackPixels(-180);
    // Guards the checks below: if the strip missed the knob, all rows would be alike and the
    // equalities would pass without proving anything.
    EXPECT_NE(atMaximum, atMinimum);
    // The distance from the minimum, 2147483647 + 180, does not fit in 32 bits, so this also
    // exercises the arithmetic that places the knob. The 1000 below is outside the range without
    // that strain.
    EXPECT_EQ(trackPixels(std::numeric_limits<int32_t>::max()), atMaximum);
    EXPECT_EQ(trackPixels(std::numeric_limits<int32_t>::min()), atMinimum);
    EXPECT_EQ(trackPixels(1000), atMaximum);
}
