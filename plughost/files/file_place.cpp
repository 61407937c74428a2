/*
 * Reduces a path or a standard stream to a comparable identity, and compares such identities. A
 * name is first looked up with links followed; only when that lookup reports it absent does
 * locateFile trace the links itself and identify the folder instead. samePlace then works on the
 * resulting fields alone, and a place left unidentified matches nothing, itself included. Each
 * platform branch supplies the same helpers, so locateFile is written once.
 */
#include "plughost/files/file_place.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace plughost {

namespace {

#if defined(_WIN32)

// Only files on a disk have an identity; a console or the null device has none.
FilePlace placeOfHandle(HANDLE handle) {
    FilePlace place;
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return place;
    place.exists = true;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info)) return place;
    place.regular = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    place.device = info.dwVolumeSerialNumber;
    // The two 32-bit halves form one number: high 1 and low 5 give 4294967301.
    place.index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    place.links = info.nNumberOfLinks;
    place.identified = true;
    return place;
}

// Folders too (backup semantics); nothing is read or locked.
FilePlace placeOfName(const std::string& path, bool& absent) {
    HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    absent = handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND;
    FilePlace place = placeOfHandle(handle);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    return place;
}

FilePlace placeOfStream(bool output) {
    return placeOfHandle(GetStdHandle(output ? STD_OUTPUT_HANDLE : STD_INPUT_HANDLE));
}

// Names on Windows' file systems differ only where their letters do.
std::string comparableName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

#else

FilePlace placeOfStat(const struct stat& s) {
    FilePlace place;
    place.exists = true;
    place.regular = S_ISREG(s.st_mode);
    place.device = static_cast<std::uint64_t>(s.st_dev);
    place.index = static_cast<std::uint64_t>(s.st_ino);
    place.links = static_cast<std::uint32_t>(s.st_nlink);
    place.identified = true;
    return place;
}

FilePlace placeOfName(const std::string& path, bool& absent) {
    struct stat s;
    if (stat(path.c_str(), &s) == 0) return absent = false, placeOfStat(s);
    // Only a missing name counts as absent; on another failure, such as a folder that may not be
    // searched, locateFile returns the unidentified place as it is.
    absent = errno == ENOENT;
    return {};
}

FilePlace placeOfStream(bool output) {
    struct stat s;
    if (fstat(output ? 1 : 0, &s) != 0) return {};
    return placeOfStat(s);
}

std::string comparableName(std::string name) { return name; }

#endif

}  // namespace

// A name that is not there is no link, so the walk ends on it with true, and a dangling link
// yields the file it would create.
bool followLinks(const std::string& path, std::string& target) {
    std::filesystem::path at = path;
    std::error_code code;
    for (int hops = 0; hops < 16; ++hops) {
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, code))) {
            target = at.string();
            return true;
        }
        std::filesystem::path next = std::filesystem::read_symlink(at, code);
        if (code) return false;
        // A relative link at /a/link to ../b/f continues at /a/../b/f.
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return false;
}

FilePlace locateFile(const std::string& path, bool output) {
    if (path == "-") return placeOfStream(output);
    bool absent = false;
    FilePlace place = placeOfName(path, absent);
    if (!absent) return place;
    // Not there yet: where it would be made, through a link left dangling.
    std::string target;
    if (!followLinks(path, target)) return {};
    const std::filesystem::path made = target;
    // A bare name such as out.txt has no parent path, so the current folder stands in.
    const std::string folder = made.has_parent_path() ? made.parent_path().string() : ".";
    bool folderAbsent = false;
    FilePlace inFolder = placeOfName(folder, folderAbsent);
    if (!inFolder.identified) return {};
    // The folder's device and index stay, and the last part tells apart two new files made in it.
    inFolder.exists = inFolder.regular = false;
    inFolder.name = comparableName(made.filename().string());
    return inFolder;
}

bool samePlace(const FilePlace& a, const FilePlace& b) {
    // The exists flags must agree, since a name not there carries its folder's device and index.
    if (!a.identified || !b.identified || a.exists != b.exists) return false;
    return a.device == b.device && a.index == b.index && a.name == b.name;
}

bool isNullDevice(const FilePlace& place) {
#if defined(_WIN32)
    (void)place;
    return false;  // the null device has no identity there, and is never compared
#else
    // Looked up once, at the first call, and kept for the process.
    static const FilePlace null = locateFile("/dev/null", true);
    return place.exists && samePlace(place, null);
#endif
}

}  // namespace plughost
