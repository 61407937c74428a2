/*
 * Writes a radio's selection as a three-line block and reads it back. Reading starts at the
 * SELECTION line, so the BEGIN line must already have been consumed; a null result means success,
 * anything else is the message that ends the load.
 */
#include "grain/kinds/radio_sub_block.h"

#include "grain/text/block_messages.h"
#include "grain/text/line_writer.h"
#include "grain/kinds/panel_radio.h"
#include "grain/kinds/sub_block_reading.h"
#include "grain/text/tokens.h"

int saveRadioBlock(PanelControl* control, const SaveState* state, int depth) {
    const PanelRadio* radio = asKind<PanelRadio>(control, kKindRadio);
    if (!radio) return 0;
    const Indent indent = indentFor(depth);
    const char* prefix = indent.text;
    int bytes = writeBlockLine(state, "%sBEGIN RADIO %s", prefix, control->name);
    // Selection 2 is written as SELECTION 2, one blank deeper than the BEGIN and END lines around
    // it.
    bytes += writeBlockLine(state, " %sSELECTION %d", prefix, static_cast<int>(radio->selection));
    bytes += writeBlockLine(state, "%sEND RADIO %s", prefix, control->name);
    return bytes;
}

const char* loadRadioBlock(PanelControl* control, const LoadState* state) {
    PanelRadio* radio = asKind<PanelRadio>(control, kKindRadio);
    if (!radio) return nullptr;
    BlockLine line;
    KeywordLine current;
    if (const char* message = readKeywordLine(state, line, kNoLineOfData, current)) return message;
    if (current.keyword != "SELECTION") return kNoSelection;
    std::string_view selection;
    if (const char* message = requireToken(current.text, 2, selection)) return message;
    // Converted before the next read, which reuses the line buffer. The new selection stays in
    // place even if the END line is then rejected.
    radio->selection = tokenShortInteger(selection);

    if (const char* message = readKeywordLine(state, line, kNoLineOfData, current)) return message;
    if (current.keyword != "END") return kNoEndToken;
    return subBlockEndMessage(current.text, control);
}
