/*
 * Opens a bare panel on a test host and counts the instances and copies made through the panel's
 * operations. SetUp zeroes the counts and installs the three operations, runPanel runs the modal
 * loop under scripted input, and TearDown destroys the panel and expects no counted instance to
 * remain. The edited instance is a fixture member that createInstance never made, so it stays out
 * of the count.
 */
#include "tests/grain/window/panel_window_fixture.h"

#include <windows.h>

#include "grain/controls/control_list.h"
#include "grain/controls/panel_creation.h"
#include "grain/window/panel/panel_window.h"

namespace grain_window_testing {

namespace {

void* createInstance(const char** error) {
    auto* created = new CountingInstance{nullptr, 0};
    ++instanceCounts().alive;
    if (error) *error = nullptr;
    return created;
}

void destroyInstance(void* instance) {
    --instanceCounts().alive;
    delete static_cast<CountingInstance*>(instance);
}

const char* copyInstance(void* from, void* to) {
    ++instanceCounts().copies;
    // Only value is copied; the target keeps its own panel pointer, which createInstance leaves
    // null.
    static_cast<CountingInstance*>(to)->value = static_cast<CountingInstance*>(from)->value;
    return nullptr;
}

}  // namespace

InstanceCounts& instanceCounts() {
    static InstanceCounts counts;
    return counts;
}

void PanelWindowTest::SetUp() {
    // The counts are static and outlive each fixture object, so figures from an earlier test would
    // carry over.
    instanceCounts() = InstanceCounts{};
    link = host.link();
    ASSERT_NE(host.mainWindow(), nullptr) << "no display: run under tools/wine-run with WINE_RUN_SCREEN";
    panel = CreateTwoButtonPanel("S", &instance, 363, 443);
    ASSERT_NE(panel, nullptr);
    instance.panel = panel;
    panel->host = &link;
    panel->create = createInstance;
    panel->destroy = destroyInstance;
    panel->copy = copyInstance;
    panel->showTitleText = 0;
    panel->aboutArea = PanelArea{2, 2, 361, 31};
}

void PanelWindowTest::TearDown() {
    destroyPanel(panel);
    EXPECT_EQ(instanceCounts().alive, 0) << "an instance made through the panel was not destroyed";
}

bool PanelWindowTest::runPanel(std::vector<plughost::UserStep> steps) {
    // This needs the steps intact, so it comes before they are moved into the user, who must live
    // until the modal loop returns.
    plughost::closeIfLeftOpen(steps, [] { ADD_FAILURE() << "the panel was still open after the user's last step"; });
    plughost::ScriptedUser user(std::move(steps));
    return RunPanelModal(panel);
}

void PanelWindowTest::makeBackup() {
    if (panel->backupInstance) return;  // the layout at the first paint made it
    panel->backupInstance = panel->create(nullptr);
    panel->copy(panel->instance, panel->backupInstance);
}

std::string lastMessage(const testing_support::GrainHost& host) {
    const auto& log = host.messageLog();
    if (log.empty()) return "(none)";
    return log.back().line1 + "|" + log.back().line2;
}

}  // namespace grain_window_testing
