#include "grain/settings/settings_transfer.h"

#include <cstdio>

#include "common/text_field.h"
#include "grain/controls/control_list.h"
#include "grain/settings/parameter_block_reader.h"
#include "grain/settings/parameter_block_writer.h"
#include "grain/controls/plugin_panel.h"
#include "grain/settings/transfer_buffer.h"

namespace {

constexpr int kPathSize = 256;

struct FileChoice {
    char fileName[kPathSize];
    char directory[kPathSize];
    char path[kPathSize];
};

// True when the host's requester answered with a file.
bool chooseFile(const HostLink* host, const char* title, FileChoice& choice) {
    const FileRequestFunc request = host ? host->fileRequest : nullptr;
    if (!request) return false;
    copyTextField(choice.fileName, sizeof choice.fileName, "*.*");
    copyTextField(choice.directory, sizeof choice.directory, "");
    copyTextField(choice.path, sizeof choice.path, "");
    if (request(title, choice.fileName, choice.directory, choice.path, kPathSize) != 1) return false;
    choice.path[kPathSize - 1] = '\0';  // a host may fill the whole buffer
    return true;
}

// A parameter file on its way: the panel of the button clicked, the buffer
// and the chosen file.
struct Transfer {
    PluginPanel* panel;
    TransferBuffer buffer;
    std::FILE* file;
};

// False, with nothing held, when there is no panel, or memory, the user or
// the file says no.
bool beginTransfer(ControlCommon* button, const char* title, const char* mode, Transfer& transfer) {
    transfer.panel = owningPanel(headerOf(button));
    if (!transfer.panel || !allocateTransferBuffer(transfer.buffer)) return false;
    FileChoice choice;
    transfer.file = chooseFile(transfer.panel->host, title, choice) ? std::fopen(choice.path, mode) : nullptr;
    if (!transfer.file) releaseTransferBuffer(transfer.buffer);
    return transfer.file != nullptr;
}

void endTransfer(Transfer& transfer) {
    std::fclose(transfer.file);
    releaseTransferBuffer(transfer.buffer);
}

// The instance's rules for ghosting, then every owned record erased, laid
// out and drawn again with its value.
void refreshPanel(PluginPanel* panel) {
    if (panel->common.onShow) panel->common.onShow(&panel->common);
    for (PanelControl* node = panelHeader(panel); node; node = node->next) {
        if (node->owned) updateControl(commonOf(node), kUpdateEverything);
    }
}

}  // namespace

int loadButtonClick(ControlCommon* button) {
    Transfer transfer;
    if (!beginTransfer(button, "Load plugin data from file", "rb", transfer)) return 0;
    TransferBuffer& buffer = transfer.buffer;
    buffer.length = static_cast<int32_t>(std::fread(buffer.bytes, 1, kTransferBufferSize, transfer.file));
    const LoadState state = transferLoadState(buffer);
    const HostLink* host = transfer.panel->host;
    loadParameterBlockWithReport(transfer.panel->instance, &state, host ? host->messages : nullptr);
    refreshPanel(transfer.panel);
    endTransfer(transfer);
    return 1;
}

int saveButtonClick(ControlCommon* button) {
    Transfer transfer;
    if (!beginTransfer(button, "Write plugin data to file", "wb", transfer)) return 0;
    const SaveState state = transferSaveState(transfer.buffer);
    saveParameterBlock(transfer.panel->instance, &state);
    std::fwrite(transfer.buffer.bytes, 1, static_cast<size_t>(transfer.buffer.length), transfer.file);
    endTransfer(transfer);
    return 0;
}
