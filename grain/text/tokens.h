// The words of a parameter block line, the numbers in them, and the at-sign
// reference text of item names that may contain blanks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Token n (from 1) of the line: the n-th run of characters between blanks,
// tabs and newlines. False when the line has fewer tokens, or n < 1.
bool lineToken(const char* line, int n, std::string_view& token);

// The token read as a decimal floating-point number, by its longest valid
// leading part; 0 when it has none.
double tokenNumber(std::string_view token);

// tokenNumber truncated toward zero into 32 bits; numbers beyond the range
// give its end, NaN gives 0.
int32_t tokenWholeNumber(std::string_view token);

// An optional sign and decimal digits, up to the first other character,
// kept in the low 16 bits (so -1 gives 65535); no digits give 0.
uint16_t tokenShortInteger(std::string_view token);

// The text after the line's first at sign up to the next at sign or the end
// of the line, cut to the field and terminated; empty without an at sign.
void referenceText(const char* line, char* field, size_t capacity);
