// A real filter instance whose panel runs in a real window on the stand-in
// host's main window, with a scripted user acting inside its modal loop,
// and the handles a user step needs to reach its controls' windows.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "grain/instance/grain_filter.h"
#include "grain/kinds/panel_number.h"
#include "plughost/scripted_user/scripted_user.h"
#include "tests/support/grain_host.h"

namespace grain_window_testing {

class FilterWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the filter's panel modally with the user's steps; true when it
    // failed to open. The panel must be closed by the steps.
    bool runPanel(std::vector<plughost::UserStep> steps);

    testing_support::GrainHost host;
    GrainFilter* filter = nullptr;
};

HWND fieldOf(const PanelNumber* number);
HWND dragButtonOf(const PanelNumber* number);
std::string fieldText(const PanelNumber* number);

// How many pixels of the colour (0xRRGGBB) the number's field shows.
int fieldPixels(const plughost::WindowPicture& picture, const PanelNumber* number, uint32_t colour);

// A step that gives the number's field the focus with its whole text
// selected, so that what is typed next replaces it.
plughost::UserStep selectField(const PanelNumber* number);

// Closes the panel as Continue does.
inline plughost::UserStep continueByKey() { return plughost::typeText("`"); }

// The centre of choice i of the apply mode's buttons (22 x 18 at 284, 50 + 18 i).
inline plughost::UserStep clickChoice(int i) { return plughost::clickAt(295, 59 + 18 * i); }

// Drags on the number's drag button inside one step: the button goes down
// where the cursor is, the cursor moves to each screen x in turn (at the
// row it is held on) with a mouse move after each, and the button comes up.
// `afterDown` runs right after the button went down.
struct DragRecord {
    std::vector<double> valueAfterMove;
    POINT cursorAfterDown{};
    std::vector<POINT> cursorAfterMove;
    std::string fieldTextBeforeUp;
    bool cursorShownWhileDragging = true;
    POINT cursorAtStart{}, cursorAtEnd{};
    bool cursorShownAtEnd = false;
};
void dragAcross(PanelNumber* number, const std::vector<int>& screenXs, DragRecord* record = nullptr,
                const std::function<void()>& afterDown = {});

// Counts the panel-changed messages the panel window takes from its queue
// while it lives.
class ChangedMessageCounter {
public:
    ChangedMessageCounter();
    ~ChangedMessageCounter();
    int count() const;
};

}  // namespace grain_window_testing
