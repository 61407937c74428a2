// PNG's row filters undone in place: each row's filter byte dropped and its
// bytes rebuilt from the pixel to their left and the row above, the rows
// packed at the front of the buffer as they go, so that the inflated data
// becomes the picture without a second buffer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plughost {

// `rows` holds `height` rows, each a filter type byte and `rowBytes` bytes
// of `pixelBytes` (1 to 4) a pixel. Afterwards its first height * rowBytes
// bytes are the rows unfiltered. False at a filter type above 4, with its
// row in `badRow` (the rows before it unfiltered, the rest as they were).
bool unfilterRows(uint8_t* rows, size_t height, size_t rowBytes, int pixelBytes, size_t& badRow);

}  // namespace plughost
