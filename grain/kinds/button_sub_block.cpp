/*
 * Turns a button's two state bits into lines of the parameter block and reads them back. Saving
 * writes a YES or NO line for each bit between BEGIN and END, and sums the byte counts. Loading
 * gives readSubBlockLines a callback that picks the bit by keyword and lets loadBit change it in
 * place. A control that asKind does not accept as a button saves 0 bytes and loads nothing,
 * without a message.
 */
#include "grain/kinds/button_sub_block.h"

#include "grain/text/block_messages.h"
#include "grain/text/line_writer.h"
#include "grain/kinds/panel_button.h"
#include "grain/kinds/sub_block_reading.h"

namespace {

const char* yesOrNo(uint8_t state, uint8_t bit) { return (state & bit) ? "YES" : "NO"; }

// YES sets the bit, any other word clears it.
const char* loadBit(const char* line, PanelButton* button, uint8_t bit) {
    std::string_view word;
    if (const char* message = requireToken(line, 2, word)) return message;
    // The other bits keep their values: with state 3, CHECKED NO leaves 1, so the highlight stays
    // until its own line is read.
    if (word == "YES") button->state = static_cast<uint8_t>(button->state | bit);
    else button->state = static_cast<uint8_t>(button->state & ~bit);
    return nullptr;
}

}  // namespace

int saveButtonBlock(PanelControl* control, const SaveState* state, int depth) {
    const PanelButton* button = asKind<PanelButton>(control, kKindButton);
    if (!button) return 0;
    const Indent indent = indentFor(depth);
    const char* prefix = indent.text;
    int bytes = writeBlockLine(state, "%sBEGIN BUTTON %s", prefix, control->name);
    bytes += writeBlockLine(state, " %sCHECKED %s", prefix, yesOrNo(button->state, kButtonChecked));
    bytes += writeBlockLine(state, " %sHIGHLIGHTED %s", prefix, yesOrNo(button->state, kButtonHighlighted));
    bytes += writeBlockLine(state, "%sEND BUTTON %s", prefix, control->name);
    return bytes;
}

const char* loadButtonBlock(PanelControl* control, const LoadState* state) {
    PanelButton* button = asKind<PanelButton>(control, kKindButton);
    if (!button) return nullptr;
    // Either line may come first, and a bit whose line is absent keeps the value it had. Any other
    // keyword yields a message, whereas a number's sub-block ignores such lines.
    return readSubBlockLines(control, state, [button](const KeywordLine& current) {
        if (current.keyword == "CHECKED") return loadBit(current.text, button, kButtonChecked);
        if (current.keyword == "HIGHLIGHTED") return loadBit(current.text, button, kButtonHighlighted);
        return kUnknownButtonLine;
    });
}
