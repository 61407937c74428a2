// Any bytes as a packed panel picture: the decoder must stay within the data
// and the image it makes, and account for no more bytes than it was given.
#include <cstdint>
#include <cstdlib>

#include "grain/images/packed_image.h"

namespace {

// Larger inputs add nothing the decoder's loops have not seen, only time.
constexpr size_t kMostBytes = 256 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMostBytes) return 0;
    size_t consumed = 0;
    PanelImage* image = DecodePackedImage({data, size}, &consumed);
    if (!image) return 0;
    if (consumed > size) std::abort();
    // Every stored byte must be there and written: the sanitizers see each one.
    unsigned sum = 0;
    const size_t bytes = panelImageRowBytes(image->width) * image->height;
    for (size_t i = 0; i < bytes; ++i) sum += image->rows[i];
    volatile unsigned keep = sum;
    (void)keep;
    destroyPanelImage(image);
    return 0;
}
