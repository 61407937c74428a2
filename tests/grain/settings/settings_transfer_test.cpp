// The Load and Save buttons: parameter files through the host's file
// request, and what a load does to the panel afterwards.
#include "tests/grain/settings/block_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "grain/text/block_messages.h"
#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_number.h"
#include "grain/kinds/panel_radio.h"
#include "grain/settings/settings_transfer.h"
#include "grain/settings/transfer_buffer.h"
#include "plughost/loading/process_id.h"

using namespace block_testing;

namespace {

// Clicks the Load and Save buttons with a file name supplied by the test host or by a substitute
// requester, then looks at the file, the control values and the reported messages. The panel
// reaches the requester through the fixture's HostLink, so a test can swap it between two clicks.
// What a load does to the panel is recorded by plain callback functions, which have no access to
// the fixture and therefore write through this global pointer; recordRefresh must set it before
// they can run, and TearDown clears it. Files live in a directory of the test's own, which is
// removed afterwards.
std::vector<std::string>* gRefreshLog = nullptr;

void noteShow(ControlCommon*) { gRefreshLog->push_back("show"); }
// Logs name and flags as one entry, for example "APPLY 31", so order and arguments can be compared
// in a single step.
void noteUpdate(PanelControl* control, unsigned flags) {
    gRefreshLog->push_back(std::string(control->name) + " " + std::to_string(flags));
}

class SettingsFiles : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        // The panel keeps a pointer to this member, so a later change of link.fileRequest takes
        // effect at the next click without touching the panel again.
        link = HostLink{testing_support::GrainHost::lookup(), host.messages(),
                        testing_support::GrainHost::fileRequest()};
        panel->host = &link;
        // The process id and the test name keep test processes that run side by side out of each
        // other's files.
        directory_ = std::filesystem::temp_directory_path() /
                     ("speckora-files-" + std::to_string(plughost::processId()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory_);
        loadButton = createPushButton("Load", 10, 400, panel);
        saveButton = createPushButton("Save", 60, 400, panel);
        ASSERT_TRUE(loadButton && saveButton);
    }
    void TearDown() override {
        gRefreshLog = nullptr;
        std::filesystem::remove_all(directory_);
        BlockTest::TearDown();
    }

    std::string path(const char* name) const { return (directory_ / name).string(); }

    // An empty name stands for a cancelled request. The messages are cleared first, so the log
    // afterwards holds those of this load alone. The result is 1 once a file's data was read, even
    // if the block in it was broken, and 0 if no reading took place.
    int clickLoad(const std::string& file) {
        host.clearMessages();
        host.chooseFile(file);
        return loadButtonClick(&loadButton->common);
    }
    // The tests expect 0 from a save whether it succeeds or not, so its outcome has to be judged
    // by the file.
    int clickSave(const std::string& file) {
        host.chooseFile(file);
        return saveButtonClick(&saveButton->common);
    }

    static std::string contents(const std::string& file) {
        // Binary mode keeps the zero bytes and line ends as they are; a file that cannot be opened
        // gives an empty string.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void write(const std::string& file, const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and the next click sees its full contents.
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // Records the panel's on-show callback and the update of every record.
    void recordRefresh() {
        gRefreshLog = &refreshes;
        panel->common.onShow = noteShow;
        // The list begins with the panel's own header, so the panel gets the hook as well as its
        // controls.
        for (PanelControl* node = panelHeader(panel); node; node = node->next) node->operations.update = noteUpdate;
    }

    void changeSettings() {
        // Each value differs from the one in expectFixtureSettings, so a setting that failed to
        // travel is noticed. The fractions are exact in binary, which lets the comparisons after a
        // round trip use plain equality.
        apply->selection = 3;
        scale->value = 4.75;
        animate->state = 0;
        clip->state = kButtonOn;
        redProp->value = 0.125;
    }
    void expectChangedSettings() {
        EXPECT_EQ(apply->selection, 3);
        EXPECT_EQ(scale->value, 4.75);
        EXPECT_EQ(animate->state, 0);
        EXPECT_EQ(clip->state, kButtonOn);
        EXPECT_EQ(redProp->value, 0.125);
    }
    void expectFixtureSettings() {
        EXPECT_EQ(apply->selection, 1);
        EXPECT_EQ(scale->value, 2.0);
        EXPECT_EQ(animate->state, kButtonOn);
        EXPECT_EQ(clip->state, 0);
        EXPECT_EQ(redProp->value, 0.5);
    }

    PanelButton* loadButton = nullptr;
    PanelButton* saveButton = nullptr;
    std::vector<std::string> refreshes;
    HostLink link{};  // the panel's host: a test may change its file requester

private:
    std::filesystem::path directory_;
};

int answerTwo(const char*, char*, char*, char* result, int) {
    // Gives a usable name along with an answer other than 1, so a caller that looked at the name
    // and not at the answer would go on to open a file "x".
    result[0] = 'x';
    result[1] = '\0';
    return 2;
}

// A requester that fills the whole result buffer without a terminator.
int answerUnterminated(const char*, char*, char*, char* result, int size) {
    std::memset(result, 'p', static_cast<size_t>(size));
    return 1;
}

}  // namespace

TEST_F(SettingsFiles, SavedFileIsTheBlockAndLoadsBackEveryValue) {
    changeSettings();
    const std::string file = path("settings.dat");
    EXPECT_EQ(clickSave(file), 0);
    const std::string bytes = contents(file);
    EXPECT_EQ(bytes, save());
    EXPECT_EQ(bytes.size() % 2, 0u);

    // Puts the fixture's values back, so the changed ones can return only through the file.
    apply->selection = 1;
    scale->value = 2.0;
    animate->state = kButtonOn;
    clip->state = 0;
    redProp->value = 0.5;
    EXPECT_EQ(clickLoad(file), 1);
    expectChangedSettings();
    EXPECT_TRUE(host.messageLog().empty());
}

TEST_F(SettingsFiles, LoadShowsThePanelAgainAndUpdatesEveryOwnedRecord) {
    const std::string file = path("settings.dat");
    clickSave(file);
    // Made before the hooks are installed, yet the expected log has no entry for AUX: the refresh
    // covers the panel's own records and leaves this one out.
    auto* auxiliary = control_testing::createAuxiliaryProbe(panel, "AUX", &log);
    recordRefresh();
    EXPECT_EQ(clickLoad(file), 1);
    // The on-show callback comes first, then the updates in list order beginning with the panel
    // "Test".
    EXPECT_EQ(refreshes, (std::vector<std::string>{"show", "Test 31", "APPLY 31", "SCALE 31", "ANIMATE 31", "R_PROP 31",
                                                   "CLIP 31", "PUSH 31", "Load 31", "Save 31"}));
    // Records without window slots and a panel without on-show are simply not called.
    panel->common.onShow = nullptr;
    for (PanelControl* node = panelHeader(panel); node; node = node->next) node->operations.update = nullptr;
    EXPECT_EQ(clickLoad(file), 1);
    destroyControl(commonOf(auxiliary));
}

TEST_F(SettingsFiles, CancelledOrRefusedRequestsChangeNothing) {
    const std::string file = path("settings.dat");
    changeSettings();
    clickSave(file);
    // The file holds 3, so a selection still at 1 shows that none of the refused loads read it.
    apply->selection = 1;
    recordRefresh();

    EXPECT_EQ(clickLoad(""), 0);  // the user cancels
    link.fileRequest = answerTwo;
    EXPECT_EQ(clickLoad(file), 0);
    link.fileRequest = nullptr;
    EXPECT_EQ(clickLoad(file), 0);
    EXPECT_EQ(apply->selection, 1);
    EXPECT_TRUE(refreshes.empty());

    // The working requester is back in place, so the next refusal comes from the empty name and
    // not from a missing requester.
    link.fileRequest = testing_support::GrainHost::fileRequest();
    const std::string other = path("other.dat");
    EXPECT_EQ(clickSave(""), 0);
    link.fileRequest = answerTwo;
    EXPECT_EQ(clickSave(other), 0);
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_FALSE(std::filesystem::exists("x"));
}

TEST_F(SettingsFiles, FilesThatCannotBeOpenedChangeNothing) {
    recordRefresh();
    const std::string missing = path("no such folder/settings.dat");
    EXPECT_EQ(clickLoad(missing), 0);
    EXPECT_EQ(clickSave(missing), 0);
    // The name given to clickLoad plays no part with this requester. The load has to stay inside
    // its buffer although no zero byte ends the name, and then finds no such file.
    link.fileRequest = answerUnterminated;
    EXPECT_EQ(clickLoad("ignored"), 0);
    EXPECT_TRUE(refreshes.empty());
    // A file that cannot be opened is passed over in silence; messages are for data that was read
    // and found broken.
    EXPECT_TRUE(host.messageLog().empty());
    expectFixtureSettings();
}

TEST_F(SettingsFiles, ExhaustedMemoryChangesNothing) {
    const std::string file = path("settings.dat");
    changeSettings();
    clickSave(file);
    const std::string saved = contents(file);
    apply->selection = 1;
    recordRefresh();
    failing_allocation::failCall(1);
    EXPECT_EQ(clickLoad(file), 0);
    EXPECT_EQ(apply->selection, 1);
    failing_allocation::failCall(1);
    EXPECT_EQ(clickSave(file), 0);
    // Opening a file for writing empties it, so the old contents survive only if the memory is
    // obtained before the file is opened.
    EXPECT_EQ(contents(file), saved);
    EXPECT_TRUE(refreshes.empty());
}

TEST_F(SettingsFiles, BrokenFilesAreReportedAndKeepWhatWasReadBeforeTheBreak) {
    changeSettings();
    const std::string block = save();
    const size_t scaleValue = block.find("  VALUE 4.750000");
    const size_t selection = block.find("   SELECTION 3");
    ASSERT_NE(scaleValue, std::string::npos);
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
        std::string report;
    };
    // The reported number is one above the position of the line where reading stopped. The cut
    // SELECTION is the fourth line and gives 5; after a cut behind the eighth line, VALUE, the
    // missing ninth gives 10; an empty file already fails at its first line and gives 2.
    const Case cases[] = {
        {"empty file", "", kNoLineOfData, "Line 2: "},
        {"cut inside a number", block.substr(0, block.find('\0', scaleValue) + 1), kEndOfFileInSubBlock, "Line 10: "},
        {"cut inside a line", block.substr(0, selection + 8), kNoSelection, "Line 5:    SELEC"},
        {"foreign file", "\x89PNG\r\n\x1a\n", kNoBegin, "Line 2: \x89PNG\r\n\x1a"},
        {"another filter's block", blockOf({"BEGIN KESTOVAN_PLUGIN Grainy", "VERSION 1.000000"}), kWrongPlugin,
         "Line 2: BEGIN KESTOVAN_PLUGIN Grainy"},
    };
    const std::string file = path("broken.dat");
    for (const Case& c : cases) {
        // Earlier cases may have loaded 3 and 4.75 before their break, so both values are put back
        // for the next one.
        apply->selection = 1;
        scale->value = 2.0;
        write(file, c.bytes);
        refreshes.clear();
        recordRefresh();
        EXPECT_EQ(clickLoad(file), 1) << c.what;
        EXPECT_EQ(reported(), std::string(c.message) + " | " + c.report) << c.what;
        EXPECT_FALSE(refreshes.empty()) << c.what;  // the panel is shown again all the same
    }
    // What the cut-short number had read stays.
    write(file, cases[1].bytes);
    clickLoad(file);
    // Values take effect as their lines are read, and a later error does not roll them back.
    EXPECT_EQ(apply->selection, 3);
    EXPECT_EQ(scale->value, 4.75);
}

TEST_F(SettingsFiles, OnlyTheFirst100000BytesAreRead) {
    changeSettings();
    const std::string block = save();
    const std::string file = path("large.dat");
    // Trailing bytes beyond the block are never looked at.
    write(file, block + std::string(200000, 'z'));
    apply->selection = 1;
    EXPECT_EQ(clickLoad(file), 1);
    EXPECT_EQ(reported(), "");
    expectChangedSettings();

    // A block whose END lies beyond the first 100000 bytes ends too early.
    const size_t end = block.rfind("END KESTOVAN_PLUGIN");
    // Each comment line takes 2 + 97 + 1 = 100 bytes, so the loop stops after 1000 lines with
    // exactly 100000 bytes, which pushes END out of the part that is read.
    std::string comments;
    while (comments.size() < kTransferBufferSize) comments += "# " + std::string(97, '.') + '\0';
    write(file, block.substr(0, end) + comments + block.substr(end));
    EXPECT_EQ(clickLoad(file), 1);
    EXPECT_EQ(host.messageLog().at(0).line1, kNoLineOfData);

    // Exactly 100000 bytes of one endless line: read in pieces up to the data's end.
    write(file, std::string(kTransferBufferSize, 'B'));
    EXPECT_EQ(clickLoad(file), 1);
    EXPECT_EQ(host.messageLog().at(0).line1, std::string(kNoBegin));
}

TEST_F(SettingsFiles, NewlineSeparatedTextIsNotReadAsSeparateLines) {
    changeSettings();
    std::string text;
    // The padding's empty line is left out, so the text has newlines where the block had its zero
    // bytes and no zero byte at all.
    for (const std::string& line : linesOf(save()))
        if (!line.empty()) text += line + '\n';
    const std::string file = path("settings.txt");
    write(file, text);
    apply->selection = 1;
    scale->value = 2.0;
    EXPECT_EQ(clickLoad(file), 1);
    EXPECT_STREQ(host.messageLog().at(0).line1.c_str(), kNoLineOfData);
    EXPECT_EQ(apply->selection, 1);
    EXPECT_EQ(scale->value, 2.0);
}

TEST_F(SettingsFiles, FailedSaveStillWritesItsFirstLine) {
    panel->dataVersion = 0.0f;
    const std::string file = path("settings.dat");
    // The result is the same 0 as for a good save, and the file keeps the BEGIN line handed over
    // before the version was refused.
    EXPECT_EQ(clickSave(file), 0);
    EXPECT_EQ(contents(file), blockOf({"BEGIN KESTOVAN_PLUGIN Speckora"}));
}
