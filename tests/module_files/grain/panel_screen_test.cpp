// The filter's interface activation on screens of the panel's size and one
// pixel less in either direction (the screen is WINE_RUN_SCREEN's).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "plughost/scripted_user/scripted_user.h"
#include "tests/support/filter_module.h"

namespace {

// Activates the filter's interface under a scripted user and checks one of two outcomes, chosen by
// the screen size read from the environment. On a screen of at least 363 by 443 the first step
// must run, the backquote must close the panel, and activation must return 0 with no message. On a
// smaller screen the first step must not run, and activation must return 999 with one error
// message.
struct Screen {
    int width = 0, height = 0;
};

Screen thisScreen() {
    Screen screen;
    const char* given = std::getenv("WINE_RUN_SCREEN");
    // A missing or unreadable value leaves the width at 0, which the test refuses before it loads
    // the module.
    if (given) std::sscanf(given, "%dx%d", &screen.width, &screen.height);
    return screen;
}

TEST(GrainPanelScreen, OpensOnAScreenOfThePanelsSizeAndNotOnOneLess) {
    const Screen screen = thisScreen();
    ASSERT_GT(screen.width, 0) << "run under tools/wine-run with WINE_RUN_SCREEN";
    // Both sides count: 363x442 is wide enough but one row short, so fits is false.
    const bool fits = screen.width >= 363 && screen.height >= 443;
    testing_support::FilterModule module;
    ASSERT_NE(module.host.mainWindow.handle(), nullptr);
    ActivateFunc activate = module.file.findServer("ImageFilterInterface", "Speckora");
    ASSERT_NE(activate, nullptr);
    bool opened = false;
    std::vector<plughost::UserStep> steps{
        plughost::callWith([&](void*) { opened = true; }),
        plughost::typeText("`"),
    };
    plughost::closeIfLeftOpen(steps, [] { ADD_FAILURE() << "the backquote did not close the panel"; });
    // The user has to be in place before the call, because opened is checked as soon as activate
    // returns.
    plughost::ScriptedUser user(std::move(steps));
    int result = activate(2, plughost::hostGlobalLookup, module.instance, nullptr);
    EXPECT_EQ(opened, fits);
    if (fits) {
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(module.host.messages.messages().empty());
        return;
    }
    EXPECT_EQ(result, 999);
    ASSERT_EQ(module.host.messages.messages().size(), 1u);
    const plughost::Message& message = module.host.messages.messages()[0];
    EXPECT_EQ(message.kind, plughost::MessageKind::Error);
    EXPECT_EQ(message.line1, "This plugin's interface requires a screen resolution of at least 363 by 443.");
    EXPECT_EQ(message.line2, "");
}

}  // namespace
