// The filter's apply mode in the window: its choice buttons, what a click on
// one does to the selection and to the ghosting of the other controls, and
// how many choices a radio shows.
#include "tests/grain/window/filter_window_fixture.h"

#include <cstdio>
#include <string>

#include "grain/instance/enabling_rules.h"
#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_radio.h"
#include "tests/grain/instance/filter_ghosting.h"

namespace grain_window_testing {
namespace {

using plughost::callWith;
using plughost::captureInto;
using plughost::WindowPicture;

constexpr uint32_t rgb(int r, int g, int b) { return static_cast<uint32_t>(r << 16 | g << 8 | b); }
constexpr uint32_t kAmber = rgb(198, 178, 115);
constexpr uint32_t kGreyFace = rgb(148, 148, 148);
constexpr uint32_t kGhostedGreyFace = rgb(115, 115, 115);
constexpr uint32_t kBlack = rgb(0, 0, 0);
constexpr uint32_t kEngravedLight = rgb(110, 110, 110);
constexpr uint32_t kReadOnlyGround = rgb(98, 98, 98);  // a read-only number's field

// How many pixels of the colour the row band of choice i's label holds,
// left of the button.
int labelPixels(const WindowPicture& picture, int i, uint32_t colour) {
    int n = 0;
    for (int y = 50 + 18 * i; y < 68 + 18 * i; ++y)
        for (int x = 100; x < 280; ++x) n += picture.at(x, y) == colour;
    return n;
}

// The face colour of choice i's button, clear of its edges and mark.
uint32_t faceOf(const WindowPicture& picture, int i) { return picture.at(284 + 4, 50 + 18 * i + 4); }

int gChanges = 0;
int (*gRulesCallback)(ControlCommon*) = nullptr;
int countedChange(ControlCommon* body) {
    ++gChanges;
    return gRulesCallback(body);
}

class ApplyChoices : public FilterWindowTest {
protected:
    void SetUp() override {
        FilterWindowTest::SetUp();
        gChanges = 0;
        gRulesCallback = filter->apply->common.onChange;
        filter->apply->common.onChange = countedChange;
    }
    PanelRadio* radio() const { return filter->apply; }
    int buttonsShown() const {
        int n = 0;
        for (PanelButton* button : radio()->choiceButtons) n += button != nullptr;
        return n;
    }
};

TEST_F(ApplyChoices, FiveChoicesInRowsTheSelectedOneAmberWithAnAmberLabel) {
    WindowPicture picture;
    std::vector<std::pair<int, int>> places;
    ASSERT_FALSE(runPanel({
        captureInto(picture),
        callWith([&](void*) {
            for (PanelButton* b : radio()->choiceButtons)
                if (b) places.emplace_back(b->common.x, b->common.y);
        }),
        continueByKey(),
    }));
    const std::vector<std::pair<int, int>> expected{{284, 50}, {284, 68}, {284, 86}, {284, 104}, {284, 122}};
    EXPECT_EQ(places, expected);
    ASSERT_EQ(picture.width, 363);
    for (int i = 0; i < 5; ++i) {
        const bool selected = i == 1;  // "Apply to full image"
        SCOPED_TRACE(i);
        EXPECT_EQ(faceOf(picture, i), selected ? kAmber : kGreyFace);
        EXPECT_EQ(labelPixels(picture, i, kAmber) > 20, selected);
        EXPECT_EQ(labelPixels(picture, i, kBlack) > 20, !selected);
    }
}

TEST_F(ApplyChoices, AClickMovesTheSelectionAndReGhostsAtOnceTheSelectedOneDoesNothing) {
    struct Seen {
        int selection, changes;
        std::string ghosting;
        uint32_t face4, face1;
        bool label4Amber, label1Black;
        int label1AmberLeft;   // what the old amber label left behind
        uint32_t scaleGround;  // drawn at once: the field of SCALE, clear of its text
    };
    std::vector<Seen> seen;
    WindowPicture picture;
    auto record = [&] {
        return std::vector<plughost::UserStep>{
            captureInto(picture),
            callWith([&](void*) {
                seen.push_back({radio()->selection, gChanges, grain_testing::ghosting(*filter), faceOf(picture, 4),
                                faceOf(picture, 1), labelPixels(picture, 4, kAmber) > 20,
                                labelPixels(picture, 1, kBlack) > 20, labelPixels(picture, 1, kAmber),
                                picture.at(filter->scale->common.x + 70, filter->scale->common.y + 2)});
            }),
        };
    };
    std::vector<plughost::UserStep> steps;
    for (auto click : {clickChoice(4), clickChoice(4), clickChoice(2)}) {
        steps.push_back(click);
        for (auto& step : record()) steps.push_back(step);
    }
    steps.push_back(continueByKey());
    ASSERT_FALSE(runPanel(std::move(steps)));
    ASSERT_EQ(seen.size(), 3u);
    // "Do not apply": everything ghosted; the same click again changes nothing.
    for (int i : {0, 1}) {
        EXPECT_EQ(seen[i].selection, 4);
        EXPECT_EQ(seen[i].changes, 1);
        EXPECT_EQ(seen[i].ghosting, "GGGGGGGGGGGGG");
        EXPECT_EQ(seen[i].face4, kAmber);
        EXPECT_EQ(seen[i].face1, kGreyFace);
        EXPECT_TRUE(seen[i].label4Amber);
        EXPECT_TRUE(seen[i].label1Black);
        EXPECT_EQ(seen[i].label1AmberLeft, 0);
        EXPECT_EQ(seen[i].scaleGround, kReadOnlyGround);
    }
    EXPECT_EQ(seen[2].selection, 2);
    EXPECT_EQ(seen[2].changes, 2);
    EXPECT_EQ(seen[2].ghosting, "...........GG");  // the clipping levels follow CLIP, which is off
    EXPECT_EQ(seen[2].face4, kGreyFace);
    EXPECT_FALSE(seen[2].label4Amber);
    EXPECT_NE(seen[2].scaleGround, kReadOnlyGround);
}

// Where two pictures of the panel differ, outside the first number's field
// (where the focus may leave a caret): "" when nowhere.
std::string differences(const WindowPicture& a, const WindowPicture& b, const PanelNumber& first) {
    if (a.width != b.width || a.height != b.height) return "sizes differ";
    int count = 0, firstX = 0, firstY = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const bool inField = x >= first.common.x && x < first.common.x + first.fieldWidth && y >= first.common.y &&
                                 y < first.common.y + first.fieldHeight;
            if (inField || a.at(x, y) == b.at(x, y)) continue;
            if (count++ == 0) firstX = x, firstY = y;
        }
    if (count == 0) return "";
    char text[80];
    std::snprintf(text, sizeof text, "%d pixels, the first at (%d, %d)", count, firstX, firstY);
    return text;
}

// What a click changes is drawn over what was there: the labels that
// change colour or ghosting show no trace of their old look.
TEST_F(ApplyChoices, AfterAClickThePanelLooksAsIfOpenedThatWay) {
    const struct {
        const char* name;
        plughost::UserStep click;
    } cases[] = {
        {"Do not apply", clickChoice(4)},          {"flagged surfaces", clickChoice(2)},
        {"all surfaces", clickChoice(0)},          {"CLIP on", plughost::clickAt(239, 331)},
        {"CLIP off", plughost::clickAt(239, 331)}, {"full image", clickChoice(1)},
    };
    for (const auto& c : cases) {
        WindowPicture clicked, opened;
        ASSERT_FALSE(runPanel({c.click, captureInto(clicked), continueByKey()})) << c.name;
        ASSERT_FALSE(runPanel({captureInto(opened), continueByKey()})) << c.name;
        EXPECT_EQ(differences(clicked, opened, *filter->scale), "") << c.name;
    }
    EXPECT_EQ(radio()->selection, 1);
}

TEST_F(ApplyChoices, AGhostedChoiceIgnoresClicksWhileTheOthersWork) {
    radio()->choiceGhosted[3] = 1;
    std::vector<int> selections;
    WindowPicture picture;
    auto note = [&] { return callWith([&](void*) { selections.push_back(radio()->selection); }); };
    ASSERT_FALSE(runPanel({captureInto(picture), clickChoice(3), note(), clickChoice(0), note(), clickChoice(3), note(),
                           continueByKey()}));
    EXPECT_EQ(selections, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(gChanges, 1);
    // Drawn ghosted: the dimmed face and an engraved label, without black.
    EXPECT_EQ(faceOf(picture, 3), kGhostedGreyFace);
    EXPECT_GT(labelPixels(picture, 3, kEngravedLight), 20);
    EXPECT_EQ(labelPixels(picture, 3, kBlack), 0);
    EXPECT_EQ(faceOf(picture, 2), kGreyFace);
}

// A selection beyond the shown choices is kept and lights none of them.
TEST_F(ApplyChoices, ARadioShowsAtMost23ChoicesAndKeepsItsSelection) {
    struct Case {
        uint16_t count, selection;
        int shown;
        int lit;  // the choice shown selected; -1: none
    } const cases[] = {{30, 2, 23, 2}, {5, 40, 5, -1}, {24, 23, 23, -1}};
    for (const Case& c : cases) {
        radio()->choiceCount = c.count;
        radio()->selection = c.selection;
        for (int i = 5; i < kRadioSlots; ++i) std::snprintf(radio()->choiceLabels[i], kChoiceLabelSize, "more %d", i);
        int shown = -1;
        int lit = -1;
        ASSERT_FALSE(runPanel({
            callWith([&](void*) {
                shown = buttonsShown();
                for (int i = 0; i < kRadioSlots; ++i) {
                    const PanelButton* b = radio()->choiceButtons[i];
                    if (b && b->state == kButtonOn) lit = lit == -1 ? i : -2;
                }
            }),
            continueByKey(),
        }));
        EXPECT_EQ(shown, c.shown) << c.count;
        EXPECT_EQ(lit, c.lit) << c.count;
        EXPECT_EQ(radio()->selection, c.selection) << c.count;
        EXPECT_EQ(buttonsShown(), 0) << "closing destroys the choice buttons";
    }
}

// A degrain instance (apply mode 5, which has no choice line) keeps its mode
// through a look at its panel: no choice lit, the degrain ghosting, Continue
// and Cancel keep 5; a click on a choice changes the mode as ever.
TEST_F(ApplyChoices, ADegrainInstanceKeepsItsModeAndShowsNoChoiceLit) {
    for (const bool cancel : {false, true}) {
        radio()->selection = kApplyDegrain;
        applyEnablingRules(*filter);
        WindowPicture picture;
        std::string ghosting;
        ASSERT_FALSE(runPanel({
            captureInto(picture),
            callWith([&](void*) { ghosting = grain_testing::ghosting(*filter); }),
            cancel ? plughost::pressCancel() : plughost::pressContinue(),
        }));
        SCOPED_TRACE(cancel ? "Cancel" : "Continue");
        EXPECT_EQ(radio()->selection, kApplyDegrain);
        EXPECT_EQ(gChanges, 0);
        EXPECT_EQ(ghosting, ".G......GG.GG");  // white grain and animation off, clipping levels follow CLIP
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(faceOf(picture, i), kGreyFace);
            EXPECT_EQ(labelPixels(picture, i, kAmber), 0);
            EXPECT_GT(labelPixels(picture, i, kBlack), 20);
        }
    }
    WindowPicture picture;
    ASSERT_FALSE(runPanel({clickChoice(4), captureInto(picture), plughost::pressContinue()}));
    EXPECT_EQ(radio()->selection, 4);
    EXPECT_EQ(gChanges, 1);
    EXPECT_EQ(faceOf(picture, 4), kAmber);
}

}  // namespace
}  // namespace grain_window_testing
