// A named block: one allocation holding a header and the data area behind it.
// The shared directory lists blocks by the address of their data area.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kNamedBlockFirstMarker = 0x5f194a8bu;
inline constexpr uint32_t kNamedBlockSecondMarker = 0x1a771096u;
// Names are kept, and compared, up to this many characters.
inline constexpr size_t kNamedBlockNameLength = 107;

// The address fields are pointer-sized; on the 32-bit target the header is
// exactly 128 bytes with the name at 16 and the second marker at 124.
struct NamedBlockHeader {
    uint32_t firstMarker;
    int32_t holds;  // 0 when registered
    NamedBlockHeader* self;
    void* data;  // just behind this header
    char name[kNamedBlockNameLength + 1];
    uint32_t secondMarker;
};

static_assert(offsetof(NamedBlockHeader, secondMarker) + sizeof(uint32_t) == sizeof(NamedBlockHeader),
              "the second marker sits just below the data area");
static_assert(sizeof(void*) != 4 || (sizeof(NamedBlockHeader) == 128 && offsetof(NamedBlockHeader, name) == 16),
              "the 32-bit header layout");

inline NamedBlockHeader* namedBlockHeader(void* data) {
    return reinterpret_cast<NamedBlockHeader*>(static_cast<unsigned char*>(data) - sizeof(NamedBlockHeader));
}

// True when both markers stand where a block's header would keep them.
inline bool carriesBlockMarkers(void* data) {
    const NamedBlockHeader* header = namedBlockHeader(data);
    return header->firstMarker == kNamedBlockFirstMarker && header->secondMarker == kNamedBlockSecondMarker;
}
