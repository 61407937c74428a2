// Parameter files between two filter instances through the Load and Save
// buttons and the host's "File Request": all settings travel, and the
// ghosting rules follow the loaded apply mode at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_number.h"
#include "grain/kinds/panel_radio.h"
#include "grain/settings/parameter_block_writer.h"
#include "grain/settings/settings_transfer.h"
#include "grain/instance/grain_filter.h"
#include "grain/module/grain_services.h"
#include "plughost/services/memory_states.h"
#include "plughost/loading/process_id.h"
#include "tests/grain/instance/filter_ghosting.h"
#include "tests/support/grain_host.h"

namespace {

// A filter instance with the panel's Load and Save buttons.
struct Filter {
    GrainFilter* filter = nullptr;
    PanelButton* loadButton = nullptr;
    PanelButton* saveButton = nullptr;
    Filter() {
        const char* error = "unset";
        filter = static_cast<GrainFilter*>(createGrainFilter(acquiredHostLink(), nullptr, &error));
        EXPECT_NE(filter, nullptr) << error;
        if (!filter) return;
        loadButton = createPushButton("Load", 10, 420, filter->panel);
        saveButton = createPushButton("Save", 60, 420, filter->panel);
    }
    ~Filter() { destroyGrainFilter(filter); }
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;
    GrainFilter* operator->() const { return filter; }

    std::string block() const {
        plughost::MemorySaveState saver(kStateBinary);
        EXPECT_EQ(saveParameterBlock(filter, saver.state()), nullptr);
        return saver.bytes();
    }
    std::string ghosting() const { return grain_testing::ghosting(*filter); }
};

// The handler activation's acquisition, before any instance is made: "File
// Request" and "Info Messages" come from the host, as in the module, and the
// host's numbers name the shared tables, apart from other test processes.
struct HostGlobals {
    int result = acquireHostGlobals(testing_support::GrainHost::lookup());
};

class InstanceSettingsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(globals.result, kGlobalsAcquired);
        ASSERT_NE(acquiredHostLink().fileRequest, nullptr);
        ASSERT_TRUE(first.filter && second.filter);
        file = (std::filesystem::temp_directory_path() /
                ("speckora-instance-" + std::to_string(plughost::processId()) + ".dat"))
                   .string();
    }
    void TearDown() override { std::filesystem::remove(file); }

    int clickSave(Filter& filter) {
        host.chooseFile(file);
        return saveButtonClick(&filter.saveButton->common);
    }
    int clickLoad(Filter& filter, const std::string& chosen) {
        host.clearMessages();
        host.chooseFile(chosen);
        return loadButtonClick(&filter.loadButton->common);
    }
    size_t fileSize() const { return static_cast<size_t>(std::filesystem::file_size(file)); }

    testing_support::GrainHost host;
    HostGlobals globals;
    Filter first, second;
    std::string file;
};

}  // namespace

TEST_F(InstanceSettingsFiles, AnotherInstancesFileCopiesEverySettingAndTheRulesFollow) {
    first->apply->selection = kApplyDisabled;
    first->clip->state = kButtonOn;
    first->scale->value = 9.5;
    first->whiteProp->value = 0.25;
    first->clipSoft->animationMode = kAnimateRandom;
    EXPECT_EQ(clickSave(first), 0);
    EXPECT_EQ(fileSize() % 2, 0u);

    EXPECT_EQ(second.ghosting(), ".............");  // the rules run when the panel is shown
    EXPECT_EQ(clickLoad(second, file), 1);
    EXPECT_TRUE(host.messageLog().empty());
    EXPECT_EQ(second.block(), first.block());
    EXPECT_EQ(second->clipSoft->animationMode, kAnimateRandom);
    EXPECT_EQ(second.ghosting(), "GGGGGGGGGGGGG");  // disabled: everything ghosted

    first->apply->selection = kApplyDegrain;
    clickSave(first);
    EXPECT_EQ(clickLoad(second, file), 1);
    EXPECT_EQ(second.ghosting(), ".G......GG...");  // the clipping levels follow CLIP, which is on
    EXPECT_STREQ(grainFilterDescription(second.filter), "Degrain Image");
}

TEST_F(InstanceSettingsFiles, CancelledRequestLeavesTheInstanceAlone) {
    first->apply->selection = kApplyDisabled;
    clickSave(first);
    const std::string before = second.block();
    EXPECT_EQ(clickLoad(second, ""), 0);
    EXPECT_EQ(second.block(), before);
    EXPECT_EQ(second.ghosting(), ".............");
}
