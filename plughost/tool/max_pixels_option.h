// --max-pixels N, taken by every verb that reads images: the most pixels
// an image read may declare (plughost/images/image_files.h).
#pragma once

#include <cstdint>
#include <string>

#include "plughost/services/printable_text.h"
#include "plughost/tool/command_line.h"
#include "plughost/tool/option_values.h"

inline constexpr OptionEntry kMaxPixelsOption{
    "--max-pixels", "N", "reads images of up to N pixels (268435456, 16384 x 16384), refusing larger ones"};

// False with the reason for a value that is not a whole number from 1 up.
inline bool readMaxPixels(const std::string& value, uint64_t& maxPixels, std::string& error) {
    if (parseCount(value, maxPixels)) return true;
    error = "--max-pixels wants a whole number from 1 up, not '" + plughost::printableText(value) + "'";
    return false;
}
