// Interleaved RGBA bytes split into four planes: what every frame read or
// handed in costs before the filter sees it, so it runs sixteen pixels at a
// time where the processor has SSE2.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plughost {

// planes[c][i] = rgba[4 i + c] for i below `pixels`.
void splitRGBA(const uint8_t* rgba, size_t pixels, uint8_t* const planes[4]);

}  // namespace plughost
