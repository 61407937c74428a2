/*
 * Walks a PNG file's chunks comparing CRC-32s, and checks inflated data against a stored Adler-32.
 * A file that is no PNG, or is cut short, passes the walk, so true does not mean the file is
 * whole.
 */
#include "plughost/images/png/png_checksums.h"

#include <libdeflate.h>

namespace plughost {

namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};

uint32_t bigEndian(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// A chunk a decoder may skip: its type's first letter is lower case.
bool ancillary(std::string_view type) { return (static_cast<uint8_t>(type[0]) & 0x20) != 0; }

// Damage can put any byte in a type, so the error quotes it only when all letters, else gives the
// chunk's number, counted from 1.
bool printableType(std::string_view type) {
    for (char c : type)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

}  // namespace

bool pngChunkChecksumsHold(std::string_view file, std::string& error) {
    if (!file.starts_with(kSignature)) return true;
    // 12 bytes are a chunk's length, type and CRC; the check on `length` below keeps `at` within
    // the file, so this subtraction cannot wrap.
    for (size_t at = kSignature.size(), index = 1; file.size() - at >= 12; ++index) {
        const uint32_t length = bigEndian(file, at);
        if (length > file.size() - at - 12) return true;
        const std::string_view typed = file.substr(at + 4, 4 + length);  // type and data
        const std::string_view type = typed.substr(0, 4);
        const uint32_t stored = bigEndian(file, at + 8 + length);
        at += 12 + length;
        if (ancillary(type)) continue;
        if (static_cast<uint32_t>(libdeflate_crc32(0, typed.data(), typed.size())) != stored)
            return error = "the PNG file is damaged: its " +
                           (printableType(type) ? std::string(type) : "chunk " + std::to_string(index)) +
                           " chunk fails its CRC checksum",
                   false;
        if (type == "IEND") return true;
    }
    return true;
}

bool adler32Holds(std::string_view stored, const uint8_t* inflated, size_t size) {
    // The size test comes first because bigEndian() reads four bytes unchecked; 1 is Adler-32's
    // starting value.
    return stored.size() == 4 && static_cast<uint32_t>(libdeflate_adler32(1, inflated, size)) == bigEndian(stored, 0);
}

}  // namespace plughost
