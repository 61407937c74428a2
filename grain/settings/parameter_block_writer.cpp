/*
 * Writes the block in order while counting its bytes, because the padding before the END line
 * depends on the sum of everything written.
 */
#include "grain/settings/parameter_block_writer.h"

#include <cstdio>

#include "grain/text/block_messages.h"
#include "grain/text/line_writer.h"
#include "grain/controls/plugin_panel.h"

namespace {

constexpr int kControlDepth = 1;
constexpr const char* kEndFormat = "END KESTOVAN_PLUGIN %s";

int saveControls(PluginPanel* panel, const SaveState* state) {
    int bytes = 0;
    for (PanelControl* node = panelHeader(panel)->next; node; node = node->next) {
        if (node->saved && node->operations.save) bytes += node->operations.save(node, state, kControlDepth);
    }
    return bytes;
}

}  // namespace

const char* saveParameterBlock(void* instance, const SaveState* state) {
    if (!instance) return kNoInstanceAtSave;
    PluginPanel* panel = instancePanel(instance);
    if (!panel) return kInvalidInstanceAtSave;
    int bytes = writeBlockLine(state, "BEGIN KESTOVAN_PLUGIN %s", panel->pluginName);
    // Written as a negation so that a NaN version is refused along with zero and negative ones.
    if (!(panel->dataVersion > 0.0f)) return kVersionNotPositive;
    bytes += writeBlockLine(state, "VERSION %f", static_cast<double>(panel->dataVersion));
    bytes += saveControls(panel, state);
    // The END line's bytes: its text and its zero byte.
    const int endBytes = std::snprintf(nullptr, 0, kEndFormat, panel->pluginName) + 1;
    // For example, 101 bytes so far and an END line of 22 make 123, which is odd, so one padding
    // byte goes in before END.
    if ((bytes + endBytes) % 2 != 0) writePaddingByte(state);
    writeBlockLine(state, kEndFormat, panel->pluginName);
    return nullptr;
}
