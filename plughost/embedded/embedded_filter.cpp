/*
 * Runs RGBA frames through one instance of a module that several filters share. configure reduces
 * the settings to a key and rebuilds the instance only when that key changes; process then sends
 * each frame through the instance, or passes it on unchanged while loaded_ is false. The handler
 * and host are shared, so calls into them hold the module's lock, and the scene is filled in anew
 * for each processed frame.
 */
#include "plughost/embedded/embedded_filter.h"

#include <cstring>

#include "plughost/files/input_file.h"
#include "plughost/filter/reference_height.h"
#include "plughost/filter/settings_loading.h"

namespace plughost {

namespace {

// A parameter file larger than this is not one.
constexpr size_t kLargestSettingsFile = size_t{1} << 20;
constexpr const char* kPresetSuffix = ".grain";

// The height counts only with a reference height: 1080 at height 2160 adds "1080@2160", while
// without one a new frame height causes no reload. Even empty settings give a newline, which
// differs from the initial empty appliedKey_, so the first configure does not return early.
std::string settingsKey(const EmbeddedSettings& settings, int height) {
    std::string key = settings.source;
    key += '\n';
    for (const FilterSetting& set : settings.sets) key += set.name + "=" + set.value + "\n";
    if (settings.referenceHeight > 0) key += std::to_string(settings.referenceHeight) + "@" + std::to_string(height);
    return key;
}

// A preset goes by its name, with or without its suffix; a name with a
// folder in it ("./16mm") is always a file.
const EmbeddedPreset* findPreset(std::span<const EmbeddedPreset> presets, const std::string& source) {
    // Presets are tried before files, so a file in the current folder that shares a preset's name
    // is reached only through a path with a slash.
    if (source.find('/') != std::string::npos) return nullptr;
    for (const EmbeddedPreset& preset : presets)
        if (source == preset.name || source == std::string(preset.name) + kPresetSuffix) return &preset;
    return nullptr;
}

}  // namespace

EmbeddedFilter::EmbeddedFilter(EmbeddedModule& module) : module_(module) {
    std::lock_guard lock(module_.lock);
    ++module_.filters;
}

EmbeddedFilter::~EmbeddedFilter() {
    std::lock_guard lock(module_.lock);
    if (instance_) module_.handler.destroy(instance_);
    --module_.filters;
}

bool EmbeddedFilter::settingsBytes(const std::string& source, std::string& bytes, std::string& error) const {
    if (const EmbeddedPreset* preset = findPreset(module_.presets, source)) {
        bytes.assign(preset->bytes, preset->size);
        return true;
    }
    return readInputFile(source, kLargestSettingsFile, bytes, error);
}

bool EmbeddedFilter::configure(const EmbeddedSettings& settings, int height, std::string& error) {
    std::string key = settingsKey(settings, height);
    if (key == appliedKey_) return loaded_;
    // The key is stored before loading, so settings that failed are not tried again on the next
    // call; that call returns false and leaves error untouched.
    appliedKey_ = std::move(key);
    std::string bytes;
    // On this failure the previous instance stays allocated but goes unused, since loaded_ is
    // false.
    if (!settings.source.empty() && !settingsBytes(settings.source, bytes, error)) return loaded_ = false;
    std::lock_guard lock(module_.lock);
    if (instance_) module_.handler.destroy(instance_);
    const char* createError = nullptr;
    instance_ = module_.handler.create(&createError);
    if (!instance_) return error = createError ? createError : "the filter could not be made", loaded_ = false;
    Host& host = *module_.host;
    // The order matters: single settings override the source, and the reference height comes last
    // because it rescales the SCALE that both have left in the instance.
    loaded_ = (settings.source.empty() ||
               loadSettingsBytes(module_.handler, instance_, host, bytes, "settings " + settings.source, error)) &&
              loadSettingsList(module_.handler, instance_, host, settings.sets, "the settings", error);
    double scale = 0;
    if (loaded_ && settings.referenceHeight > 0 && savedScale(module_.handler, instance_, scale))
        loaded_ = loadSettingsList(module_.handler, instance_, host,
                                   {scaleAtHeight(scale, settings.referenceHeight, height)}, "reference height", error);
    host.messages.clear();
    return loaded_;
}

void EmbeddedFilter::process(int frame, double framesPerSecond, int width, int height, const uint8_t* in,
                             uint8_t* out) {
    lastFrame_ = frame;
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    if (!loaded_ || !instance_) {
        if (in != out) std::memmove(out, in, bytes);
        return;
    }
    // The frame's own rows are made outside the lock: another instance's
    // frame may be in the module meanwhile.
    if (!frame_ || frame_->width() != width || frame_->height() != height)
        frame_ = std::make_unique<PlainFrame>(width, height);
    frame_->renewAround(in, out);
    {
        // The lock spans the scene setup and the process call, because another filter would
        // otherwise overwrite the shared scene in between. The last column and row are inclusive:
        // a width of 1920 gives 1919.
        std::lock_guard lock(module_.lock);
        SceneInfo& scene = module_.host->scene.info;
        scene.regionFirstColumn = 0, scene.regionFirstRow = 0;
        scene.regionLastColumn = width - 1, scene.regionLastRow = height - 1;
        scene.framesPerSecond = framesPerSecond;
        frame_->setHasFlags((module_.handler.flags(instance_) & 1u) != 0);
        FilterAccess access = frame_->access(frame, frameStart(frame, framesPerSecond),
                                             frameStart(frame + 1.0, framesPerSecond), nullptr);
        module_.handler.process(instance_, &access);
        module_.host->messages.clear();
    }
}

}  // namespace plughost
