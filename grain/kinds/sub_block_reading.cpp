/*
 * Reads keyword lines and required tokens for the block loaders, passing each failure up as a
 * message and using null for success.
 */
#include "grain/kinds/sub_block_reading.h"

#include "grain/text/block_messages.h"
#include "grain/text/tokens.h"

const char* readKeywordLine(const LoadState* state, BlockLine& line, const char* endOfData, KeywordLine& out) {
    out.text = readSignificantLine(state, line);
    if (!out.text) return endOfData;
    return requireToken(out.text, 1, out.keyword);
}

const char* requireToken(const char* line, int n, std::string_view& token) {
    return lineToken(line, n, token) ? nullptr : kBadToken;
}

const char* subBlockEndMessage(const char* line, const PanelControl* control) {
    std::string_view name;
    // Tokens count from 1: in "END RADIO Mode" the name is token 3.
    if (const char* message = requireToken(line, 3, name)) return message;
    return name == control->name ? nullptr : kWrongEndName;
}
