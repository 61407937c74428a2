// The checksums a PNG file carries: each chunk's CRC-32, over its type and
// data, and the image data stream's Adler-32, over the rows it inflates to.
// A file whose checksums fail was changed after it was written (a damaged
// disk, a cut or mangled copy), and is refused however well it decodes:
// stb, which reads what our decoder leaves, checks neither.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plughost {

// False with the chunk named in `error` when a critical chunk's CRC (IHDR,
// PLTE, IDAT, IEND) is not the one stored behind it. Ancillary chunks,
// which no decoder needs, and a file's bytes after its last whole chunk
// are not checked: what they lack, the decoders report.
bool pngChunkChecksumsHold(std::string_view file, std::string& error);

// True when the Adler-32 of `size` inflated bytes is the one `stored`
// holds (four bytes, most significant first, as a zlib stream ends).
bool adler32Holds(std::string_view stored, const uint8_t* inflated, size_t size);

}  // namespace plughost
