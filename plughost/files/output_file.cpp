#include "plughost/files/output_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "plughost/files/file_place.h"
#include "plughost/files/temporary_files.h"
#include "plughost/loading/process_id.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace plughost {

namespace {

bool writeAll(FILE* file, std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
}

// The longest name a folder holds (bytes on the usual POSIX file systems);
// on Windows the ANSI calls also bound the whole path.
constexpr size_t kLongestName = 255;
#if defined(_WIN32)
constexpr size_t kLongestPath = 259;
#endif

bool isSeparator(char c) {
#if defined(_WIN32)
    return c == '/' || c == '\\' || c == ':';
#else
    return c == '/';
#endif
}

// Back to the start of the UTF-8 character `at` is in.
size_t characterStart(const std::string& text, size_t at) {
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

// How long a name beside the target may be: as long as any name, and on
// Windows within the whole path the ANSI calls take, as the system
// completes it.
size_t longestNameBeside(const std::string& target, size_t nameStart) {
#if defined(_WIN32)
    std::error_code code;
    const size_t nameLength = target.size() - nameStart;
    const size_t whole = std::filesystem::absolute(target, code).string().size();
    const size_t folder = !code && whole >= nameLength ? whole - nameLength : nameStart;
    return std::min(kLongestName, kLongestPath > folder ? kLongestPath - folder : 0);
#else
    (void)target, (void)nameStart;
    return kLongestName;
#endif
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// Beside the target, so the rename stays on one file system; the process
// id and a counter keep two runs (or two files of one run) apart. The
// target's name is cut where the suffix would make it longer than a name
// may be: a target that fits has a temporary name that fits.
std::string temporaryName(const std::string& target) {
    static std::atomic<int> counter{0};
    const std::string suffix = std::string(kTemporaryMark) + std::to_string(processId()) + "-" +
                               std::to_string(++counter);
    size_t nameStart = target.size();
    while (nameStart > 0 && !isSeparator(target[nameStart - 1])) --nameStart;
    const size_t longest = longestNameBeside(target, nameStart);
    const size_t room = longest > suffix.size() ? longest - suffix.size() : 0;
    if (target.size() - nameStart <= room) return target + suffix;
    return target.substr(0, characterStart(target, nameStart + room)) + suffix;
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

// The file that replaces another keeps its mode, and its owner and group
// where this process may give them (else the group alone where it may).
bool keepModeAndOwner(FILE* file, const std::string& target) {
#if defined(_WIN32)
    (void)file, (void)target;
    return true;
#else
    struct stat replaced;
    if (stat(target.c_str(), &replaced) != 0) return true;  // a new file takes the usual mode
    const int descriptor = fileno(file);
    if (fchown(descriptor, replaced.st_uid, replaced.st_gid) != 0) {
        if (fchown(descriptor, static_cast<uid_t>(-1), replaced.st_gid) != 0) {}
    }
    return fchmod(descriptor, replaced.st_mode & 07777) == 0;
#endif
}

bool writableInPlace(const std::string& target) {
#if defined(_WIN32)
    const DWORD attributes = GetFileAttributesA(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0) return true;
    errno = EACCES;
    return false;
#else
    return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
#endif
}

}  // namespace

bool checkReplaceable(const std::string& path, std::string& error) {
    if (path == "-") return true;
    const FilePlace place = locateFile(path, true);
    std::string target;
    if (!place.exists || !place.regular || !followLinks(path, target)) return true;
    if (!writableInPlace(target))
        return error = "cannot write " + path + ": it is write-protected (" + std::strerror(errno) +
                       "); the file is left as it was",
               false;
    if (place.links > 1)
        return error = "cannot write " + path + ": it is one file under " + std::to_string(place.links) +
                       " names (hard links), which a new file would part; remove the other names or name another file",
               false;
    return true;
}

bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& error) {
    if (path == "-") {
#if defined(_WIN32)
        _setmode(_fileno(stdout), _O_BINARY);  // text mode would change the bytes
#endif
        if (writeAll(stdout, bytes)) return true;
        error = std::string("cannot write to standard output: ") + std::strerror(errno);
        std::clearerr(stdout);  // said once, here
        return false;
    }
    std::error_code code;
    std::filesystem::file_status status = std::filesystem::status(path, code);
    if (std::filesystem::is_directory(status)) return error = "cannot write " + path + ": it is a folder", false;
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return writeInPlace(path, bytes, error);
    std::string target;
    if (!followLinks(path, target)) return error = "cannot write " + path + ": too many links", false;
    if (!checkReplaceable(path, error)) return false;
    const std::string temporary = temporaryName(target);
    FILE* file = createTemporaryFile(temporary);
    if (!file) return error = "cannot write " + path + ": " + std::strerror(errno), false;
    bool written = writeAll(file, bytes) && keepModeAndOwner(file, target);
    int writeErrno = errno;
    bool closed = std::fclose(file) == 0;
    if (!closed && written) writeErrno = errno;
    if (!written || !closed) {
        removeTemporaryFile(temporary);
        return error = "cannot write " + path + ": " + std::strerror(writeErrno) + " (the file is left as it was)",
               false;
    }
    renameTemporaryFile(temporary, target, code);
    if (code) return error = "cannot write " + path + ": " + code.message(), false;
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

}  // namespace plughost
