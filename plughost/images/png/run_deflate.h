// A deflate encoder for filtered image rows: every byte is a literal unless
// it starts a run repeating the byte before it or the pixel before it (the
// only matches worth looking for in grained frames), each block coded with
// Huffman codes of its own, or stored where that is smaller. Much cheaper
// than a general deflate, whose match search finds next to nothing in noise.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace plughost {

// Appends `data` as raw deflate blocks to `out`, matches reaching back at
// most into `data` itself. With `last`, the final block ends the stream;
// otherwise the blocks end with an empty stored block (as a full flush
// does), byte-aligned, so that whatever follows may start a new piece of the
// same stream. `pixelBytes` (1 to 4) is the distance of the pixel before.
void appendRunDeflate(std::span<const uint8_t> data, unsigned pixelBytes, bool last, std::string& out);

}  // namespace plughost
