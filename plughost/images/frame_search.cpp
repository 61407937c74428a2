/*
 * The pattern is split into folder and file name, and each entry of that folder is tested against
 * the name part. A matching entry yields its frame number, and the numbers are returned sorted. No
 * match at all is still success, with an empty list.
 */
#include "plughost/images/frame_search.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "plughost/images/frame_pattern.h"

namespace plughost {

namespace {

// On Windows a drive colon also ends the folder, so "C:f%d.png" searches "C:".
size_t folderEnd(const std::string& path) {
#if defined(_WIN32)
    return path.find_last_of("/\\:");
#else
    return path.find_last_of('/');
#endif
}

// The number a file name holds where the pattern's field is, when the
// pattern makes exactly that name from it (so "%04d" takes "0012", not "12").
bool frameOfName(const std::string& pattern, const std::string& prefix, const std::string& suffix,
                 const std::string& name, int& frame) {
    // Strictly longer, so at least one character is left for the number and prefix and suffix
    // cannot overlap.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - suffix.size();
    int number = 0;
    auto [stop, ec] = std::from_chars(first, last, number);
    // Overflow and trailing characters fail first. Expanding the number again then refuses other
    // spellings: for "%d", "007" parses as 7 but expands to "7".
    if (ec != std::errc() || stop != last || expandFramePattern(pattern, number) != name) return false;
    frame = number;
    return true;
}

}  // namespace

bool findPatternFrames(const std::string& pattern, std::vector<int>& frames, std::string& error) {
    frames.clear();
    const size_t end = folderEnd(pattern);
    // The separator is kept, so a pattern directly under "/" searches "/" and not an empty path.
    const std::string folder = end == std::string::npos ? "." : pattern.substr(0, end + 1);
    const std::string namePattern = end == std::string::npos ? pattern : pattern.substr(end + 1);
    std::string prefix, suffix;
    if (!splitFramePattern(namePattern, prefix, suffix))
        return error = "the frame number field is in a folder's name, where frames are not looked for", false;
    std::error_code code;
    std::filesystem::directory_iterator entries(folder, code);
    if (code)
        return error = "cannot look for the frames of " + pattern + " in " + folder + ": " + code.message(), false;
    for (const std::filesystem::directory_entry& entry : entries) {
        int frame = 0;
        if (frameOfName(namePattern, prefix, suffix, entry.path().filename().string(), frame)) frames.push_back(frame);
    }
    // Directory iteration has no specified order.
    std::sort(frames.begin(), frames.end());
    return true;
}

}  // namespace plughost
