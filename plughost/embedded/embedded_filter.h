// One filter instance of the embedded module, as a program's plug-in
// instance holds it: its settings (a parameter file or preset, then single
// settings, then a reference height) and RGBA frames through the module's
// process. Every call into the module takes the module's lock.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plughost/embedded/embedded_module.h"
#include "plughost/embedded/frame_number.h"
#include "plughost/filter/filter_settings.h"
#include "plughost/filter/plain_frame.h"

namespace plughost {

struct EmbeddedSettings {
    std::string source;               // a parameter file's path or a preset's name; empty: none
    std::vector<FilterSetting> sets;  // loaded after the source
    int referenceHeight = 0;          // SCALE is meant at this height; 0: as given
};

class EmbeddedFilter {
public:
    explicit EmbeddedFilter(EmbeddedModule& module);
    ~EmbeddedFilter();
    EmbeddedFilter(const EmbeddedFilter&) = delete;
    EmbeddedFilter& operator=(const EmbeddedFilter&) = delete;

    // Takes the settings for the frames that follow, `height` rows high; the
    // same settings again cost nothing. False with the reason when changed
    // settings do not load: frames then pass through unchanged until
    // settings that load.
    bool configure(const EmbeddedSettings& settings, int height, std::string& error);

    // One frame of width x height RGBA pixels (rows of width x 4 bytes);
    // `in` and `out` may be the same memory.
    void process(int frame, double framesPerSecond, int width, int height, const uint8_t* in, uint8_t* out);

    // The frame number this instance processed last, if any.
    std::optional<int> lastFrame() const { return lastFrame_; }

private:
    // Into a fresh instance, under the module's lock.
    bool apply(const EmbeddedSettings& settings, int height, std::string& error);
    bool settingsBytes(const std::string& source, std::string& bytes, std::string& error) const;

    EmbeddedModule& module_;
    void* instance_ = nullptr;
    std::string appliedKey_;  // the settings applied, with the height SCALE was scaled for
    bool loaded_ = false;
    std::unique_ptr<PlainFrame> frame_;
    std::optional<int> lastFrame_;
};

}  // namespace plughost
