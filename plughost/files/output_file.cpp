#include "plughost/files/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace plughost {

namespace {

bool writeAll(FILE* file, std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// Beside the target, so the rename stays on one file system; the process id
// and a counter keep two runs (or two files of one run) apart.
std::string temporaryName(const std::string& path) {
    static int counter = 0;
    return path + std::string(kTemporaryMark) + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

// Through a link, the file it names is replaced and the link stays; a
// relative link is read from its own folder.
bool linkTarget(const std::string& path, std::string& target) {
    std::filesystem::path at = path;
    std::error_code code;
    for (int hops = 0; hops < 16; ++hops) {
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, code))) {
            target = at.string();
            return true;
        }
        std::filesystem::path next = std::filesystem::read_symlink(at, code);
        if (code) return false;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return false;
}

// A device or pipe (/dev/stdout, a named pipe) is written as it is: a
// rename would put a plain file in its place.
bool writeInPlace(const std::string& path, std::string_view bytes, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return error = "cannot write " + path + ": " + std::strerror(errno), false;
    bool written = writeAll(file, bytes);
    int writeErrno = errno;
    bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    return error = "cannot write " + path + ": " + std::strerror(writeErrno), false;
}

}  // namespace

bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& error) {
    if (path == "-") {
#if defined(_WIN32)
        _setmode(_fileno(stdout), _O_BINARY);  // text mode would change the bytes
#endif
        if (writeAll(stdout, bytes)) return true;
        return error = "cannot write to standard output", false;
    }
    std::error_code code;
    std::filesystem::file_status status = std::filesystem::status(path, code);
    if (std::filesystem::is_directory(status)) return error = "cannot write " + path + ": it is a folder", false;
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return writeInPlace(path, bytes, error);
    std::string target;
    if (!linkTarget(path, target)) return error = "cannot write " + path + ": too many links", false;
    const std::string temporary = temporaryName(target);
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return error = "cannot write " + path + ": " + std::strerror(errno), false;
    bool written = writeAll(file, bytes);
    int writeErrno = errno;
    bool closed = std::fclose(file) == 0;
    if (!closed && written) writeErrno = errno;
    if (!written || !closed) {
        std::filesystem::remove(temporary, code);
        return error = "cannot write " + path + ": " + std::strerror(writeErrno) + " (the file is left as it was)",
               false;
    }
    std::filesystem::rename(temporary, target, code);
    if (code) {
        std::filesystem::remove(temporary, code);
        return error = "cannot write " + path + ": " + code.message(), false;
    }
    return true;
}

std::string temporaryTarget(const std::string& path) {
    const size_t mark = path.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return "";
    const std::string_view tail = std::string_view(path).substr(mark + kTemporaryMark.size());
    const size_t dash = tail.find('-');
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string_view::npos || !digits(tail.substr(0, dash)) || !digits(tail.substr(dash + 1))) return "";
    return path.substr(0, mark);
}

bool sameFile(const std::string& a, const std::string& b) {
    if (a == "-" || b == "-") return false;
    if (a == b) return true;
    std::error_code code;
    return std::filesystem::equivalent(a, b, code) && !code;
}

}  // namespace plughost
