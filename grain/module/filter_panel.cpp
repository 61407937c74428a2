// The filter's interface activation runs the instance's panel modally.
#include "grain/module/filter_callbacks.h"

#include "grain/controls/plugin_panel.h"

#if defined(_WIN32)
#include "grain/window/panel/panel_window.h"

int runFilterPanel(void* instance) { return RunPanelModal(instancePanel(instance)) ? kPanelFailed : kPanelRan; }
#else
#include "grain/controls/host_link.h"
#include "grain/text/panel_messages.h"

// No window side here: the panel fails to open as a window that cannot be made does.
int runFilterPanel(void* instance) {
    PluginPanel* panel = instancePanel(instance);
    const InfoMessages* messages = panel && panel->host ? panel->host->messages : nullptr;
    if (messages && messages->info) messages->info(kNoInterfaceWindow, kTryFreeing);
    return kPanelFailed;
}
#endif
