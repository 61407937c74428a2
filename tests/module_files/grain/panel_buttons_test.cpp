// The filter panel's buttons and check boxes clicked by a user inside the
// module's modal loop: the check boxes toggle by box and label, Continue
// keeps the edits, Cancel brings back the values of the opening, Save and
// Load write and read a parameter file.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "plughost/filter/filter_settings.h"
#include "plughost/scripted_user/scripted_user.h"
#include "tests/support/filter_module.h"

namespace {

using plughost::clickAt;
using plughost::UserStep;

// The check boxes' faces and labels, and the file buttons, in client points.
constexpr int kAnimateBoxX = 295, kAnimateBoxY = 190;
constexpr int kClipLabelX = 215, kClipLabelY = 331;
constexpr int kSaveX = 281, kLoadX = 260, kFileButtonY = 429;
constexpr int kGraceTicks = 50;

class PanelButtons : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(module.host.mainWindow.handle(), nullptr) << "run under tools/wine-run with WINE_RUN_SCREEN";
        activate = module.file.findServer("ImageFilterInterface", "Speckora");
        ASSERT_NE(activate, nullptr);
    }

    // Runs the panel with the user's steps, the last of which must close it;
    // the activation's result. A panel still open a while later is closed.
    int runPanel(std::vector<UserStep> steps) {
        const size_t given = steps.size();
        for (int i = 0; i < kGraceTicks; ++i) steps.push_back(plughost::callWith([](void*) {}));
        steps.push_back(plughost::callWith([](void* window) {
            ADD_FAILURE() << "the panel was still open after the user's last step";
            PostMessageA(static_cast<HWND>(window), WM_QUIT, 0, 0);
        }));
        plughost::ScriptedUser user(std::move(steps));
        int result = activate(2, plughost::hostGlobalLookup, module.instance, nullptr);
        EXPECT_EQ(user.stepsDone(), given) << "the panel closed before the user's last step";
        return result;
    }

    // The saved value of a control: YES or NO for a check box.
    std::string saved(const std::string& name) {
        for (const plughost::FilterControl& control : plughost::savedControls(module.handler, module.instance))
            if (control.name == name) return control.value;
        return "(none)";
    }

    testing_support::FilterModule module;
    ActivateFunc activate = nullptr;
};

TEST_F(PanelButtons, ContinueKeepsTheClicksCancelUndoesThem) {
    struct Case {
        const char* name;
        UserStep ending;
        const char* animate;
        const char* clip;
    } const cases[] = {
        {"Continue", plughost::pressContinue(), "NO", "YES"},
        {"Cancel", plughost::pressCancel(), "YES", "NO"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(saved("ANIMATE"), "YES");
        ASSERT_EQ(saved("CLIP"), "NO");
        EXPECT_EQ(runPanel({clickAt(kAnimateBoxX, kAnimateBoxY), clickAt(kClipLabelX, kClipLabelY), c.ending}), 0)
            << c.name;
        EXPECT_EQ(saved("ANIMATE"), c.animate) << c.name;
        EXPECT_EQ(saved("CLIP"), c.clip) << c.name;
        // Back to the defaults for the next case.
        module.set({"ANIMATE=YES", "CLIP=NO"});
    }
}

TEST_F(PanelButtons, SaveAndLoadByClickWriteAndReadTheParameterFile) {
    const std::string path = ::testing::TempDir() + "panel_buttons_settings.txt";
    std::remove(path.c_str());
    module.host.chosenFile = path;
    std::string written;
    EXPECT_EQ(runPanel({
                  clickAt(kClipLabelX, kClipLabelY),  // CLIP on
                  clickAt(kSaveX, kFileButtonY),
                  plughost::callWith([&](void*) {
                      std::ifstream file(path, std::ios::binary);
                      std::stringstream text;
                      text << file.rdbuf();
                      written = text.str();
                  }),
                  clickAt(kClipLabelX, kClipLabelY),  // CLIP off again
                  clickAt(kLoadX, kFileButtonY),      // and on from the file
                  plughost::pressContinue(),
              }),
              0);
    EXPECT_NE(written.find("Speckora"), std::string::npos) << "the file holds the filter's block";
    EXPECT_NE(written.find("CLIP"), std::string::npos);
    EXPECT_EQ(saved("CLIP"), "YES");
    std::remove(path.c_str());
}

TEST_F(PanelButtons, EveryPresetLoadsThroughTheLoadButton) {
    for (const char* name : {"fine-luma", "coarse-luma", "16mm", "light-degrain"}) {
        const std::string path = std::string(GRAIN_PRESET_DIR "/") + name + ".grain";
        std::ifstream file(path, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        const std::vector<plughost::FilterControl> preset = plughost::blockControls(plughost::blockLines(bytes.str()));
        ASSERT_EQ(preset.size(), 14u) << path;
        module.host.chosenFile = path;
        EXPECT_EQ(runPanel({clickAt(kLoadX, kFileButtonY), plughost::pressContinue()}), 0) << name;
        const std::vector<plughost::FilterControl> loaded = plughost::savedControls(module.handler, module.instance);
        ASSERT_EQ(loaded.size(), preset.size()) << name;
        // Degrain (APPLY 5) has no choice line, and survives Continue all the same.
        for (size_t i = 0; i < preset.size(); ++i)
            EXPECT_EQ(loaded[i].value, preset[i].value) << name << " " << preset[i].name;
    }
}

}  // namespace
