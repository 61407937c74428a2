// The values the tool's options take, checked whole: a number that does not
// fit, a range that runs backwards or a value with text after it is refused.
// Each parser is small and pure, so the fuzzers call them directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A whole decimal number in the 32-bit range.
bool parseInt32(std::string_view text, int& value);

// A finite decimal number (no inf, nan or hexadecimal).
bool parseFiniteNumber(std::string_view text, double& value);

// A whole number from 1 up, in 64 bits ("268435456").
bool parseCount(std::string_view text, uint64_t& value);

// The shortest text that parseFiniteNumber reads back as the same number.
std::string numberText(double value);

// "A-B" with A <= B, both in the 32-bit range; negative numbers allowed ("-5--1").
bool parseFrameRange(std::string_view text, int& first, int& last);

// "K/N": the K-th (from 1) of N pieces, 1 <= K <= N.
bool parseChunk(std::string_view text, int& index, int& count);

// The K-th of N contiguous pieces of first..last, as even as can be; an
// empty piece (more pieces than frames) has last < first.
void chunkOfRange(int first, int last, int index, int count, long long& chunkFirst, long long& chunkLast);

// "X0,Y0,X1,Y1", four whole numbers.
bool parseRegion(std::string_view text, std::array<int, 4>& region);
