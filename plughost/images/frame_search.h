// The frames of a sequence found on disk, as ffmpeg finds them for an
// image pattern: every number whose name the pattern makes is a file in
// the pattern's folder.
#pragma once

#include <string>
#include <vector>

namespace plughost {

// The frame numbers, in order, of the files `pattern` (one "%d" or "%0Nd"
// field, in the file name) names. False with the reason when the folder
// cannot be read or the field is in a folder's name.
bool findPatternFrames(const std::string& pattern, std::vector<int>& frames, std::string& error);

}  // namespace plughost
