// A message is offered to the records in list order until one handles it.
#include "tests/grain/controls/control_fixture.h"

#include "grain/controls/panel_dispatch.h"

using namespace control_testing;
using Names = std::vector<std::string>;

namespace {

class PanelDispatch : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        for (const char* name : {"A", "B", "C"}) probes.push_back(createProbe(panel, name, &log));
    }
    // Borrowed pointers in list order; the panel owns the records and TearDown releases them.
    std::vector<ProbeBody*> probes;
};

}  // namespace

TEST_F(PanelDispatch, EveryRecordSeesTheMessageStoredInThePanel) {
    // All probes answer 0 by default, so nothing stops the walk. An event slot is passed only its
    // control, and so the message is read back from the panel.
    EXPECT_EQ(dispatchToControls(panel, 0x0201, 7, -3), 0);
    EXPECT_EQ(log, (Names{"event A", "event B", "event C"}));
    EXPECT_EQ(panel->message.number, 0x0201u);
    EXPECT_EQ(panel->message.wParam, 7u);
    EXPECT_EQ(panel->message.lParam, -3);
}

TEST_F(PanelDispatch, AHandledResultStopsTheDispatch) {
    probes[1]->eventResult = kEventHandled;
    // B's answer ends the walk before C, and being handled without a change starts no change pass.
    EXPECT_EQ(dispatchToControls(panel, 0x0100, 0, 0), kEventHandled);
    EXPECT_EQ(log, (Names{"event A", "event B"}));
}

TEST_F(PanelDispatch, AChangeRunsTheChangePassOverEveryRecord) {
    probes[0]->eventResult = kEventChanged;
    probes[2]->eventResult = kEventHandled;
    // A change does not stop the walk, and the answers are combined. The change pass waits until
    // the events are over and then starts again at A, even though C handled the message.
    EXPECT_EQ(dispatchToControls(panel, 0x0100, 0, 0), kEventChanged | kEventHandled);
    EXPECT_EQ(log, (Names{"event A", "event B", "event C", "change A", "change B", "change C"}));
}

TEST_F(PanelDispatch, TheChangedMessageForcesTheChangePass) {
    // No record reports a change and the result stays 0; the message number alone starts the pass.
    EXPECT_EQ(dispatchToControls(panel, kPanelMsgChanged, 0, 0), 0);
    EXPECT_EQ(log, (Names{"event A", "event B", "event C", "change A", "change B", "change C"}));
}
