/*
 * Builds the recording controls that the list, focus, creation and dispatch tests link into a
 * panel. Each probe carries a pointer to the test's log, and its slots append a verb and the
 * record's name, so the order of entries shows the order in which the panel code called them.
 * Close alone writes nothing: it only destroys the probe's auxiliary, which then logs its own
 * destruction.
 */
#include "tests/grain/controls/control_fixture.h"

namespace control_testing {

namespace {

ProbeBody* probeOf(const PanelControl* control) {
    // The cast holds because the common part is the first member of ProbeBody. Constness is
    // dropped so that the const source of a copy can be logged too.
    return reinterpret_cast<ProbeBody*>(const_cast<ControlCommon*>(commonOf(control)));
}

void note(const PanelControl* control, const std::string& what) {
    probeOf(control)->log->push_back(what + " " + control->name);
}

int probeEvent(PanelControl* control) {
    note(control, "event");
    return probeOf(control)->eventResult;
}
void probeChangePass(PanelControl* control) { note(control, "change"); }
void probeFocus(PanelControl* control) { note(control, "focus"); }
void probeCopy(const PanelControl* source, PanelControl* destination) {
    note(source, std::string("copy to ") + destination->name + " from");
}
void probeClose(PanelControl* control) {
    ProbeBody* probe = probeOf(control);
    destroyControl(probe->auxiliary);
    probe->auxiliary = nullptr;
}
void probeDestroy(PanelControl* control) {
    // Logged first, since the name is read from the record that the next call releases.
    note(control, "destroy");
    closeAndRelease(control);
}

constexpr ControlOperations kProbeOperations{
    .event = probeEvent,
    .update = nullptr,
    .changePass = probeChangePass,
    .idle = nullptr,
    .close = probeClose,
    .save = nullptr,
    .load = nullptr,
    .focus = probeFocus,
    .copy = probeCopy,
    .reset = resetControlState,
    .destroy = probeDestroy,
};

}  // namespace

ProbeBody* createProbe(PluginPanel* panel, const char* name, std::vector<std::string>* log, int16_t tabGroup,
                       ControlKind kind) {
    auto* probe = createKindRecord<ProbeBody>(panel, name, 0, 0, kind, kProbeOperations, false);
    if (!probe) return nullptr;
    probe->common.tabGroup = tabGroup;
    probe->eventResult = 0;
    probe->log = log;
    probe->auxiliary = nullptr;
    return probe;
}

ProbeBody* createAuxiliaryProbe(PluginPanel* panel, const char* name, std::vector<std::string>* log) {
    ProbeBody* probe = createProbe(panel, name, log);
    // With owned at 0, destroyPanel passes the record over and leaves it to the probe whose
    // auxiliary points to it.
    if (probe) headerOf(probe)->owned = 0;
    return probe;
}

std::vector<std::string> listNames(const PluginPanel* panel) {
    std::vector<std::string> names;
    for (const PanelControl* node = panelHeader(panel)->next; node; node = node->next) names.push_back(node->name);
    return names;
}

}  // namespace control_testing
