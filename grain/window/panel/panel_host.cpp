/*
 * Reaches the host's lookup and message functions through panel.host, testing each pointer on the
 * way, so that a panel without a link gets a null record and its messages are dropped silently, as
 * they are when the host leaves a function out.
 */
#include "grain/window/panel/panel_host.h"

namespace {

constexpr int kTransientUse = 0;

const InfoMessages* messagesOf(const PluginPanel& panel) { return panel.host ? panel.host->messages : nullptr; }

}  // namespace

const HostDisplayInfo* lookUpHostDisplay(const PluginPanel& panel) {
    if (!panel.host || !panel.host->lookup) return nullptr;
    return static_cast<const HostDisplayInfo*>(panel.host->lookup("Host Display Info", kTransientUse));
}

void showPanelError(const PluginPanel& panel, const char* line1, const char* line2) {
    const InfoMessages* messages = messagesOf(panel);
    if (messages && messages->error) messages->error(line1, line2);
}

void showPanelInfo(const PluginPanel& panel, const char* line1, const char* line2) {
    const InfoMessages* messages = messagesOf(panel);
    if (messages && messages->info) messages->info(line1, line2);
}
