/*
 * Gives a module read and write callbacks over strings held in memory. The constructors store the
 * object's own address in the state struct and the static callbacks cast it back, so the object
 * must outlive the module's use of the state. Reading moves one cursor, next_, which counts lines
 * in line mode and bytes in binary mode.
 */
#include "plughost/services/memory_states.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string_view>

namespace plughost {

MemoryLoadState::MemoryLoadState(std::vector<std::string> lines, int mode)
    : state_{mode, this, read}, lines_(std::move(lines)) {}

MemoryLoadState::MemoryLoadState(Bytes bytes) : state_{kStateBinary, this, read}, bytes_(std::move(bytes.data)) {}

int MemoryLoadState::read(void* host, char* buf, int len) {
    auto* self = static_cast<MemoryLoadState*>(host);
    // Counted before the script or the mode is looked at, so reads that end in -1 count too.
    ++self->reads_;
    if (self->script_) return self->script_(buf, len);
    return self->state_.mode == kStateLines ? self->readLine(buf, len) : self->readBytes(buf, len);
}

int MemoryLoadState::readLine(char* buf, int len) {
    if (next_ >= lines_.size()) return -1;
    const std::string& line = lines_[next_++];
    if (len <= 0) return 0;
    // One byte is kept for the terminator: with len 4, "grain" arrives as "gra" and 3 is returned.
    // The cursor has already moved on, so the rest of the line is not handed over later.
    size_t length = std::min(line.size(), static_cast<size_t>(len - 1));
    std::memcpy(buf, line.data(), length);
    buf[length] = '\0';
    return static_cast<int>(length);
}

int MemoryLoadState::readBytes(char* buf, int len) {
    if (next_ >= bytes_.size()) return -1;
    // Ten bytes read with len 4 come as 4, 4 and 2, then -1.
    size_t length = std::min(bytes_.size() - next_, static_cast<size_t>(std::max(len, 0)));
    std::memcpy(buf, bytes_.data() + next_, length);
    next_ += length;
    return static_cast<int>(length);
}

std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    // Editors on Windows start UTF-8 text with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

MemorySaveState::MemorySaveState(int mode) : state_{mode, this, write} {}

void MemorySaveState::write(void* host, const char* buf, int len) {
    auto* self = static_cast<MemorySaveState*>(host);
    std::string text(buf, buf + std::max(len, 0));
    if (self->state_.mode == kStateLines) self->lines_.push_back(text);
    else self->bytes_ += text;
}

}  // namespace plughost
