/*
 * Writes and reads the part of the parameter block that holds a number's animation mode and its
 * data. Saving puts the mode's keyword first and then the lines that mode needs, as the mode
 * predicates decide. Loading sends each line through loadDataLine, which fills the field its
 * keyword names directly in the control. Because fields are filled one by one, a load that ends
 * with a message keeps what the earlier lines stored.
 */
#include "grain/kinds/number_sub_block.h"

#include "grain/text/line_writer.h"
#include "grain/kinds/panel_number.h"
#include "grain/kinds/sub_block_reading.h"
#include "grain/text/tokens.h"

namespace {

// Either a first reference or a base value is written, never both. SEPARATION gives REF1 and REF2,
// RANDOM gives VALUE, LOWRAND, HIGHRAND and RANDSEED, and FIXED gives VALUE alone. A number in a
// reference mode therefore does not save its base value.
int saveModeData(const PanelNumber& number, const SaveState* state, const char* prefix) {
    const uint8_t mode = number.animationMode;
    int bytes = 0;
    if (modeUsesFirstReference(mode)) bytes += writeBlockLine(state, " %sREF1 @%s@", prefix, number.firstReference);
    else bytes += writeNumberLine(state, "", prefix, "VALUE", number.value);
    if (modeUsesRandom(mode)) {
        bytes += writeNumberLine(state, " ", prefix, "LOWRAND", number.randomLow);
        bytes += writeNumberLine(state, " ", prefix, "HIGHRAND", number.randomHigh);
        bytes += writeBlockLine(state, " %sRANDSEED %ld", prefix, static_cast<long>(number.randomSeed));
    }
    if (modeUsesSecondReference(mode)) bytes += writeBlockLine(state, " %sREF2 @%s@", prefix, number.secondReference);
    if (modeUsesLinearRate(mode)) bytes += writeNumberLine(state, " ", prefix, "LINEAR", number.linearRate);
    return bytes;
}

// An ANIMATE word names a mode; any other word keeps the mode there is.
void loadMode(std::string_view word, PanelNumber& number) {
    // The index in the keyword table is the mode's code, so XSCALE, at index 5, stores 5.
    for (int mode = 0; mode < kAnimationModeCount; ++mode) {
        if (word == kAnimationKeywords[mode]) number.animationMode = static_cast<uint8_t>(mode);
    }
}

// The data lines whose second token is a number, and the field each fills.
struct NumberLine {
    std::string_view keyword;
    double PanelNumber::*field;
};
// Plain numeric lines need only a row here; REF1, REF2, ANIMATE and RANDSEED have branches of
// their own because they fill text or integer fields.
constexpr NumberLine kNumberLines[] = {
    {"VALUE", &PanelNumber::value},
    {"LINEAR", &PanelNumber::linearRate},
    {"LOWRAND", &PanelNumber::randomLow},
    {"HIGHRAND", &PanelNumber::randomHigh},
};

// Null when the line was taken (or ignored), else the message ending the load.
const char* loadDataLine(const KeywordLine& current, PanelNumber& number) {
    // Data is stored whatever the current mode is, so a LINEAR line counts even when it comes
    // before its ANIMATE line.
    std::string_view word;
    if (current.keyword == "ANIMATE") {
        if (const char* message = requireToken(current.text, 2, word)) return message;
        loadMode(word, number);
    } else if (current.keyword == "REF1") {
        referenceText(current.text, number.firstReference, sizeof number.firstReference);
    } else if (current.keyword == "REF2") {
        referenceText(current.text, number.secondReference, sizeof number.secondReference);
    } else if (current.keyword == "RANDSEED") {
        if (const char* message = requireToken(current.text, 2, word)) return message;
        number.randomSeed = tokenWholeNumber(word);
    } else {
        // A keyword that matches no row falls through to the null return, so unknown lines do not
        // stop the load.
        for (const NumberLine& line : kNumberLines) {
            if (current.keyword != line.keyword) continue;
            if (const char* message = requireToken(current.text, 2, word)) return message;
            number.*line.field = tokenNumber(word);
        }
    }
    return nullptr;
}

}  // namespace

int saveNumberBlock(PanelControl* control, const SaveState* state, int depth) {
    const PanelNumber* number = asKind<PanelNumber>(control, kKindNumber);
    if (!number) return 0;
    const Indent indent = indentFor(depth);
    const char* prefix = indent.text;
    // A code outside the table, such as 12, is written as FIXED. saveModeData gets the raw code,
    // but no predicate except modeUsesValue holds for it, so the data lines still fit FIXED.
    const std::string_view mode = animationKeyword(number->animationMode);
    int bytes = writeBlockLine(state, "%sBEGIN NUM %s", prefix, control->name);
    // A string_view promises no terminating null, so its length is passed as the precision, which
    // printf formats take as an int.
    bytes += writeBlockLine(state, "%s ANIMATE %.*s", prefix, static_cast<int>(mode.size()), mode.data());
    bytes += saveModeData(*number, state, prefix);
    bytes += writeBlockLine(state, "%sEND NUM %s", prefix, control->name);
    return bytes;
}

const char* loadNumberBlock(PanelControl* control, const LoadState* state) {
    PanelNumber* number = asKind<PanelNumber>(control, kKindNumber);
    if (!number) return nullptr;
    return readSubBlockLines(control, state,
                             [number](const KeywordLine& current) { return loadDataLine(current, *number); });
}
