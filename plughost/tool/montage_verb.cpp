// plughost montage: pictures side by side in one PNG, to compare a frame
// with what the filter made of it.
#include <cstdio>
#include <vector>

#include "plughost/images/image_files.h"
#include "plughost/tool/verbs.h"

namespace {

// Colour only: a frame's transparent background shows as what it holds.
constexpr int kChannels = 3;

int fail(const std::string& message) { return verbFailure("montage", message); }

}  // namespace

int runMontageVerb(std::span<const std::string> args) {
    if (args.size() < 2) {
        fail("give the output and at least one picture");
        return 2;
    }
    std::vector<plughost::Image> pictures(args.size() - 1);
    std::string error;
    int width = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (!plughost::readImage(args[i + 1], kChannels, pictures[i], error)) return fail(error);
        if (pictures[i].height != pictures[0].height) return fail(args[i + 1] + " is not as high as " + args[1]);
        width += pictures[i].width;
    }
    plughost::Image montage{width, pictures[0].height, {}, kChannels};
    montage.pixels.reserve(static_cast<size_t>(width) * montage.height * kChannels);
    for (int y = 0; y < montage.height; ++y) {
        for (const plughost::Image& p : pictures) {
            auto row = p.pixels.begin() + static_cast<std::ptrdiff_t>(y) * p.width * kChannels;
            montage.pixels.insert(montage.pixels.end(), row, row + p.width * kChannels);
        }
    }
    if (!plughost::writePNGFile(args[0], montage, error)) return fail(error);
    return 0;
}
