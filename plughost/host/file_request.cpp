/*
 * Answers a file request with the current host's preset path, or returns 0 without touching the
 * result when no path is set.
 */
#include "plughost/host/file_request.h"

#include "common/text_field.h"
#include "plughost/host/host.h"

namespace plughost {

extern "C" int requestFile(const char*, char*, char*, char* result, int bufferSize) {
    Host* host = currentHost();
    if (!host || host->chosenFile.empty() || !result || bufferSize <= 0) return 0;
    copyTextField(result, static_cast<size_t>(bufferSize), host->chosenFile.c_str());
    return 1;
}

}  // namespace plughost
