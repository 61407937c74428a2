// plughost montage: pictures side by side in one image, to compare a frame
// with what the filter made of it, whole or as the same crop of each.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "plughost/files/run_files.h"
#include "plughost/images/image_files.h"
#include "plughost/services/printable_text.h"
#include "plughost/tool/max_pixels_option.h"
#include "plughost/tool/option_values.h"
#include "plughost/tool/run_file_checks.h"
#include "plughost/tool/verbs.h"

namespace {

// Colour only: a frame's transparent background shows as what it holds.
constexpr int kChannels = 3;

// An entry here gets its meaning in readOptions, whose last branch takes a flag that is neither -o
// nor --max-pixels as --crop; a new option therefore needs a branch of its own before that one.
constexpr OptionEntry kOptions[] = {
    {"-o", "OUT", "the picture to write (its format follows the extension; - for standard output)"},
    {"--crop", "X,Y,W,H", "the same crop of every picture, at 1 : 1 (grain shows only unscaled)"},
    kMaxPixelsOption,
};

constexpr VerbHelp kHelp{"montage -o OUT IN...\n       plughost montage OUT IN...   (only when OUT does not exist yet)",
                         "Puts pictures of one height side by side (colour only), to compare them.", kOptions};

int fail(const std::string& message) { return verbFailure("montage", message); }

struct MontageOptions {
    std::string output;
    std::vector<std::string> inputs;
    bool cropGiven = false;
    // X, Y, W, H in that order. The values count only when cropGiven is set; readOptions then
    // guarantees X and Y of at least 0 and W and H of at least 1, which cropPicture relies on.
    std::array<int, 4> crop{};
    plughost::ImageReadLimits limits;
};

bool readOptions(const CommandLine& line, MontageOptions& o, std::string& error) {
    o.inputs = line.files;
    for (const auto& [flag, value] : line.options) {
        if (flag == "-o") o.output = value;
        else if (flag == "--max-pixels") {
            if (!readMaxPixels(value, o.limits.maxPixels, error)) return false;
        } else if (!parseRegion(value, o.crop) || o.crop[0] < 0 || o.crop[1] < 0 || o.crop[2] < 1 || o.crop[3] < 1)
            return error = "--crop wants X,Y,W,H with X, Y >= 0 and W, H >= 1, not '" + plughost::printableText(value) +
                           "'",
                   false;
        else o.cropGiven = true;
    }
    // The old form names the output first; it may not overwrite a picture
    // that the order other tools use (inputs first) would read.
    if (o.output.empty() && !o.inputs.empty()) {
        if (std::filesystem::exists(o.inputs.front()))
            return error = o.inputs.front() + " exists: name the output with -o OUT (montage -o OUT IN...)", false;
        // The first positional name becomes the output and must leave the inputs, or the verb
        // would try to read the file it is about to create. With "new.png a.png b.png" the output
        // is new.png and the inputs are a.png and b.png.
        o.output = o.inputs.front();
        o.inputs.erase(o.inputs.begin());
    }
    // This runs after the positional form is resolved, so a single name of a file that does not
    // exist ends here too: it became the output and left no input.
    if (o.output.empty() || o.inputs.empty()) return error = "give -o OUT and at least one picture", false;
    plughost::ImageFormat format;
    if (!plughost::imageFormatForName(o.output, format))
        return error = o.output + ": unknown image format (use .png, .tga, .bmp, .jpg or -)", false;
    return true;
}

// Replaces the picture with the part of the crop that lies inside it. A crop reaching past the
// right or bottom edge is shortened, not refused: X = 90 and W = 20 on a picture 100 wide gives w
// = 10. One that starts at or beyond an edge is an error, so w and h are at least 1.
bool cropPicture(plughost::Image& picture, const std::array<int, 4>& crop, const std::string& name,
                 std::string& error) {
    const int x = crop[0], y = crop[1];
    if (x >= picture.width || y >= picture.height) return error = "--crop starts outside " + name, false;
    const int w = std::min(crop[2], picture.width - x), h = std::min(crop[3], picture.height - y);
    plughost::Image part{w, h, {}, kChannels};
    part.pixels.reserve(static_cast<size_t>(w) * h * kChannels);
    for (int row = y; row < y + h; ++row) {
        // Pixels lie row after row, three values each, so a row starts at (row * width + x) * 3:
        // row 2, x 5 in a picture 100 wide begins at value 615. The cast makes the product wide
        // before it can exceed an int.
        auto start = picture.pixels.begin() + (static_cast<std::ptrdiff_t>(row) * picture.width + x) * kChannels;
        part.pixels.insert(part.pixels.end(), start, start + static_cast<std::ptrdiff_t>(w) * kChannels);
    }
    // The source is replaced after the last row is copied, because the iterators above point into
    // its pixels.
    picture = std::move(part);
    return true;
}

}  // namespace

int runMontageVerb(std::span<const std::string> args) {
    MontageOptions options;
    int status = 0;
    if (!openVerb(args, "montage", kHelp, readOptions, options, status)) return status;
    std::string error;
    plughost::RunFiles files;
    // All names are declared before any picture is read, so a conflict reported by runFilesFailure
    // ends the verb before it has decoded or written anything.
    for (const std::string& input : options.inputs) files.reads(input, "IN");
    files.writes(options.output, "-o");
    if (int code = runFilesFailure("montage", files)) return code;
    std::vector<plughost::Image> pictures(options.inputs.size());
    int width = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const std::string& name = options.inputs[i];
        if (!plughost::readImage(name, kChannels, pictures[i], error, nullptr, options.limits)) return fail(error);
        if (options.cropGiven && !cropPicture(pictures[i], options.crop, name, error)) return fail(error);
        // Compared after cropping, so pictures of different heights can be joined when their crops
        // come out equally high, while a crop cut short at one picture's bottom edge can fail
        // here. The joining loop needs equal heights, since it takes row y from each picture.
        if (pictures[i].height != pictures[0].height) return fail(name + " is not as high as " + options.inputs[0]);
        width += pictures[i].width;
    }
    plughost::Image montage{width, pictures[0].height, {}, kChannels};
    montage.pixels.reserve(static_cast<size_t>(width) * montage.height * kChannels);
    for (int y = 0; y < montage.height; ++y) {
        // Output rows are contiguous, so row y is put together from row y of each picture in input
        // order before the next row begins. Widths may differ: pictures 100 and 50 wide give
        // output rows of 150 pixels.
        for (const plughost::Image& p : pictures) {
            auto row = p.pixels.begin() + static_cast<std::ptrdiff_t>(y) * p.width * kChannels;
            montage.pixels.insert(montage.pixels.end(), row, row + p.width * kChannels);
        }
    }
    if (!plughost::writeImageFile(options.output, montage, 90, error)) return fail(error);
    return 0;
}
