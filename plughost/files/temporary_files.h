// The temporary files being written at this moment. Each is made and
// renamed (or removed) under one lock, so that an interrupted run can
// remove every one of them and be sure no other is made after it.
#pragma once

#include <cstdio>
#include <string>
#include <system_error>

namespace plughost {

// Makes the file for writing ("wb") and notes it; null (with errno) when it
// cannot be made, or once the run is interrupted.
FILE* createTemporaryFile(const std::string& path);

// Renames the file over `target` and forgets it.
void renameTemporaryFile(const std::string& path, const std::string& target, std::error_code& code);

// Removes the file and forgets it.
void removeTemporaryFile(const std::string& path);

// Removes every noted file and keeps the lock: no temporary file is made or
// renamed from then on. For the interrupt, just before the process ends.
void removeTemporaryFilesForGood();

}  // namespace plughost
