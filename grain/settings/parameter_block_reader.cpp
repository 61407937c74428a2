/*
 * Loads a parameter block line by line into a panel's controls. The BEGIN line must name the
 * panel's plug-in, an optional VERSION line may follow, and the body loop then runs until END
 * KESTOVAN_PLUGIN. A BEGIN line in the body hands the same load state to the control it names,
 * whose own load callback reads on from there. A null message means go on; any other ends the load
 * at once.
 */
#include "grain/settings/parameter_block_reader.h"

#include <cstdio>

#include "grain/text/block_messages.h"
#include "grain/controls/plugin_panel.h"
#include "grain/kinds/sub_block_reading.h"
#include "grain/text/tokens.h"

namespace {

constexpr size_t kReportSize = 64;  // at most 63 characters

// The BEGIN KESTOVAN_PLUGIN line naming this panel's plug-in.
const char* checkBeginLine(const char* line, const PluginPanel* panel) {
    std::string_view word;
    lineToken(line, 1, word);
    if (word != "BEGIN") return kNoBegin;
    if (const char* message = requireToken(line, 2, word)) return message;
    if (word != "KESTOVAN_PLUGIN") return kWrongBegin;
    if (const char* message = requireToken(line, 3, word)) return message;
    return word == panel->pluginName ? nullptr : kWrongPlugin;
}

// Any record of the list takes part, owned or not, saved or not.
PanelControl* findNamedControl(PluginPanel* panel, std::string_view name) {
    // The search starts behind the header record, and of several records with the same name the
    // first in the list wins.
    for (PanelControl* node = panelHeader(panel)->next; node; node = node->next) {
        if (name == node->name) return node;
    }
    return nullptr;
}

// A BEGIN line: the named control reads its sub-block. Without such a
// control the sub-block's lines are skipped one by one by the body loop.
const char* loadSubBlock(const char* line, PluginPanel* panel, const LoadState* state) {
    std::string_view name;
    if (const char* message = requireToken(line, 3, name)) return message;
    PanelControl* control = findNamedControl(panel, name);
    if (!control || !control->operations.load) return nullptr;
    return control->operations.load(control, state);
}

// Null with `ended` set at END KESTOVAN_PLUGIN, whatever name follows it.
const char* loadBodyLine(const KeywordLine& current, PluginPanel* panel, const LoadState* state, bool& ended) {
    if (current.keyword == "END") {
        std::string_view word;
        if (const char* message = requireToken(current.text, 2, word)) return message;
        // The END of a skipped sub-block also arrives here; its second word differs, so the body
        // loop goes on.
        ended = word == "KESTOVAN_PLUGIN";
        return nullptr;
    }
    if (current.keyword == "BEGIN") return loadSubBlock(current.text, panel, state);
    return nullptr;
}

void warnVersionMissing(const PluginPanel* panel, const InfoMessages* messages) {
    if (!messages || !messages->warning) return;
    char text[2 * kPanelTextSize];
    std::snprintf(text, sizeof text, kVersionMissingFormat, static_cast<double>(panel->dataVersion), panel->pluginName);
    messages->warning(text, kVersionMissingDetail);
}

}  // namespace

const char* loadParameterBlock(void* instance, const LoadState* state, const InfoMessages* messages) {
    PluginPanel* panel = instancePanel(instance);
    if (!panel) return kInvalidInstanceAtLoad;
    startLineCount();
    BlockLine line;
    KeywordLine current;
    if (const char* message = readKeywordLine(state, line, kNoLineOfData, current)) return message;
    if (const char* message = checkBeginLine(current.text, panel)) return message;

    if (const char* message = readKeywordLine(state, line, kNoLineOfData, current)) return message;
    // Without a VERSION line, the line just read is already the first of the body and must be kept
    // for the loop; only a VERSION line is replaced by the next one. Its number has to be present
    // but is not compared with anything.
    const bool versionMissing = current.keyword != "VERSION";
    if (!versionMissing) {
        std::string_view version;
        if (const char* message = requireToken(current.text, 2, version)) return message;
        if (const char* message = readKeywordLine(state, line, kNoLineOfData, current)) return message;
    }

    // The loop handles the current line before reading another, since the first body line is
    // already in hand.
    for (bool ended = false;;) {
        if (const char* message = loadBodyLine(current, panel, state, ended)) return message;
        if (ended) break;
        if (const char* message = readKeywordLine(state, line, kNoLineOfData, current)) return message;
    }
    // Reached only after the END line, so a load that fails gives its message without this
    // warning.
    if (versionMissing) warnVersionMissing(panel, messages);
    return nullptr;
}

const char* loadParameterBlockWithReport(void* instance, const LoadState* state, const InfoMessages* messages) {
    const char* message = loadParameterBlock(instance, state, messages);
    if (message && messages && messages->error) {
        char text[kReportSize];
        std::snprintf(text, sizeof text, "Line %d: %s", lineCount(), lastLineRead());
        messages->error(message, text);
    }
    return message;
}
