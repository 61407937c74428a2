// What is wrong with an option's value, in words a user can act on: "is
// empty", "'1.5' is not a whole number", "99999999999 is above 2147483647".
// Each is empty when the value is fine, so a caller tells the two apart.
#pragma once

#include <string>
#include <string_view>

// A whole decimal number from `low` to `high`.
std::string wholeNumberProblem(std::string_view text, long long low, long long high);

// "A-B" (or "N") of 32-bit frame numbers, A <= B.
std::string frameRangeProblem(std::string_view text);

// Frames per second as parseFrameRate takes them.
std::string frameRateProblem(std::string_view text);

// "K/N": the K-th of N pieces, 1 <= K <= N.
std::string chunkProblem(std::string_view text);

// "X0,Y0,X1,Y1": four whole numbers in the 32-bit range.
std::string regionProblem(std::string_view text);
