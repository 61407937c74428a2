/*
 * Reads a whole file or stream into a string while holding it to a size ceiling. A regular file is
 * measured on disk before it is opened; standard input, pipes and devices are measured as they
 * arrive, and the caller's bound may tighten their limit from the first chunk. Both ways go
 * through readBounded, whose two kinds of failure, refused by the bound or too long, become
 * different messages in readInputFile.
 */
#include "plughost/files/input_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace plughost {

namespace {

// Reads at most limit + 1 bytes, so a stream longer than the limit is told
// apart without being read whole; a stream's bound, asked once its first
// chunk is in, may lower the limit or refuse the stream (`refused`).
bool readBounded(FILE* file, size_t limit, std::string& contents, const StreamBound* bound, bool& refused,
                 std::string& error) {
    char chunk[65536];
    contents.clear();
    refused = false;
    for (bool first = true;; first = false) {
        size_t got = std::fread(chunk, 1, sizeof chunk, file);
        contents.append(chunk, got);
        if (first && bound && *bound) {
            const size_t most = (*bound)(contents, error);
            if (most == 0) return refused = true, false;
            // The bound can only lower the limit: with 1000 allowed and a bound of 4000, 1000
            // stands.
            limit = std::min(limit, most);
        }
        if (contents.size() > limit) return false;
        // A short chunk means the end or a read error, and both return true; for a named file the
        // caller tells them apart with ferror.
        if (got < sizeof chunk) return true;
    }
}

std::string sizeText(size_t bytes) {
    // Whole units, rounded down: 1536 bytes reads as 1 KB.
    if (bytes >= (1u << 20)) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1u << 10)) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

bool readInputFile(const std::string& path, size_t limit, std::string& contents, std::string& error) {
    return readInputFile(path, limit, StreamBound{}, contents, error);
}

bool readInputFile(const std::string& path, size_t limit, const StreamBound& bound, std::string& contents,
                   std::string& error) {
    const std::string tooLarge = " is larger than any valid one (the limit is " + sizeText(limit) + ")";
    bool refused = false;
    if (path == "-") {
#if defined(_WIN32)
        _setmode(_fileno(stdin), _O_BINARY);  // text mode would change the bytes
#endif
        if (readBounded(stdin, limit, contents, &bound, refused, error)) return true;
        if (refused) return error = "standard input: " + error, false;
        return error = "standard input" + (bound ? std::string(" is longer than its header allows") : tooLarge), false;
    }
    std::error_code code;
    std::filesystem::file_status status = std::filesystem::status(path, code);
    if (!std::filesystem::exists(status)) return error = "cannot read " + path + ": no such file", false;
    if (std::filesystem::is_directory(status)) return error = "cannot read " + path + ": it is a folder", false;
    const bool regular = std::filesystem::is_regular_file(status);
    if (regular && std::filesystem::file_size(path, code) > limit) return error = path + tooLarge, false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return error = "cannot read " + path, false;
    // A regular file skips the bound; its length is still checked here, since it may have grown
    // after file_size looked.
    bool fits = readBounded(file, limit, contents, regular ? nullptr : &bound, refused, error);
    // Must be asked before fclose, after which the stream is gone.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (refused) return error = path + ": " + error, false;
    if (failed) return error = "cannot read " + path, false;
    if (!fits) return error = path + (!regular && bound ? " is longer than its header allows" : tooLarge), false;
    return true;
}

}  // namespace plughost
