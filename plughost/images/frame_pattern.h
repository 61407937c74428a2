// File names of image sequences: one "%d" or "%0Nd" stands for the frame.
#pragma once

#include <string>

// True when the pattern holds exactly one frame number field (and "%%" at most otherwise).
bool isFramePattern(const std::string& pattern);

// The pattern with its field replaced by the frame number.
std::string expandFramePattern(const std::string& pattern, int frame);

// The text before and after the field (with "%%" as "%"): a name of the
// sequence is prefix, the number, suffix. False when it is no pattern.
bool splitFramePattern(const std::string& pattern, std::string& prefix, std::string& suffix);
