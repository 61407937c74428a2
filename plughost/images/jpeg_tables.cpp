#include "plughost/images/jpeg_tables.h"

namespace {

constexpr uint8_t kHuffmanTables = 0xC4;
constexpr int kMostCodes = 256;

// One "define Huffman tables" segment's body: tables one after another,
// each a class-and-slot byte, 16 counts of codes by length, then the codes.
bool tablesFit(const uint8_t* body, size_t size) {
    size_t at = 0;
    while (at + 17 <= size) {
        int codes = 0;
        for (int length = 0; length < 16; ++length) codes += body[at + 1 + length];
        if (codes > kMostCodes) return false;
        at += 17 + static_cast<size_t>(codes);
    }
    return true;
}

}  // namespace

bool jpegHuffmanTablesFit(const uint8_t* data, size_t size) {
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) return true;
    // Markers may stand between scans too, so the whole file is walked:
    // segments by their length, scan data byte by byte, where 0xFF is
    // followed by 0 (a data byte), a restart marker or a fill byte.
    size_t at = 2;
    while (at + 1 < size) {
        const uint8_t marker = data[at + 1];
        if (data[at] != 0xFF || marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || at + 4 > size) break;
        const size_t length = static_cast<size_t>(data[at + 2]) << 8 | data[at + 3];
        if (length < 2) break;
        const size_t bodySize = length - 2 < size - (at + 4) ? length - 2 : size - (at + 4);
        if (marker == kHuffmanTables && !tablesFit(data + at + 4, bodySize)) return false;
        at += 2 + length;
    }
    return true;
}
