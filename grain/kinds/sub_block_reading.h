// The steps every reader of the parameter block repeats: a significant line
// with its keyword, a token a keyword requires, a sub-block's END line.
#pragma once

#include <string_view>

#include "grain/text/block_messages.h"
#include "grain/text/line_reader.h"
#include "grain/controls/panel_control.h"

// A significant line and its first token.
struct KeywordLine {
    const char* text;
    std::string_view keyword;
};

// Reads the next significant line into `line`. Null on success; endOfData
// when the data ends first; the bad-token message for a line without tokens
// (which cannot be significant, but a reader never relies on that).
const char* readKeywordLine(const LoadState* state, BlockLine& line, const char* endOfData, KeywordLine& out);

// Token n of the line, or the bad-token message when it has none.
const char* requireToken(const char* line, int n, std::string_view& token);

// The END line of a control's sub-block: its third token must name the
// control. Null when it does.
const char* subBlockEndMessage(const char* line, const PanelControl* control);

// Reads a sub-block's lines up to its END line, which must name the control,
// handing every other line to take(line), which returns null to go on or
// the message that ends the load. The data ending first is the end-of-file
// message.
template <class Take>
const char* readSubBlockLines(const PanelControl* control, const LoadState* state, Take take) {
    BlockLine line;
    for (;;) {
        KeywordLine current;
        if (const char* message = readKeywordLine(state, line, kEndOfFileInSubBlock, current)) return message;
        if (current.keyword == "END") return subBlockEndMessage(current.text, control);
        if (const char* message = take(current)) return message;
    }
}
