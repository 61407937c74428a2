/*
 * Keeps one process-wide list of temporary paths and touches the files only while holding its
 * mutex. A path is listed by createTemporaryFile and dropped by the rename or the removal.
 * removeTemporaryFilesForGood deletes whatever is still listed and keeps the mutex.
 */
#include "plughost/files/temporary_files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <vector>

namespace plughost {

namespace {

struct Noted {
    std::mutex lock;
    std::vector<std::string> paths;
};

Noted& noted() {
    static Noted* files = new Noted;  // never destroyed: an interrupt may come during the exit
    return *files;
}

void forget(std::vector<std::string>& paths, const std::string& path) {
    auto at = std::find(paths.begin(), paths.end(), path);
    if (at != paths.end()) paths.erase(at);
}

}  // namespace

FILE* createTemporaryFile(const std::string& path) {
    Noted& files = noted();
    std::lock_guard hold(files.lock);
    // Listed before the open, so that a push_back that throws leaves no unlisted file behind.
    files.paths.push_back(path);
    FILE* file = std::fopen(path.c_str(), "wb");
    const int openErrno = errno;
    if (!file) files.paths.pop_back();
    errno = openErrno;
    return file;
}

void renameTemporaryFile(const std::string& path, const std::string& target, std::error_code& code) {
    Noted& files = noted();
    std::lock_guard hold(files.lock);
    std::filesystem::rename(path, target, code);
    // After a failed rename the source is deleted, so the path can be forgotten either way; `code`
    // keeps the rename's error.
    if (code) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    forget(files.paths, path);
}

void removeTemporaryFile(const std::string& path) {
    Noted& files = noted();
    std::lock_guard hold(files.lock);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    forget(files.paths, path);
}

void removeTemporaryFilesForGood() {
    Noted& files = noted();
    files.lock.lock();  // never unlocked: the process is ending
    for (const std::string& path : files.paths) std::remove(path.c_str());
    files.paths.clear();
}

}  // namespace plughost
