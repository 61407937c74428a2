// speckora.so: the Speckora grain filter as a frei0r filter (ffmpeg, MLT,
// GStreamer), the grain module linked in behind the stand-in host's
// embedded filter. The entry points only translate frei0r's calls.
// frei0r.h declares its functions without C linkage for C++.
extern "C" {
#include <frei0r.h>
}

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "frei0r/frei0r_parameters.h"
#include "frei0r/host_time.h"
#include "frei0r/presets.h"
#include "host/module_descriptor.h"
#include "plughost/embedded/embedded_filter.h"

// The grain module's descriptor, linked into this file.
extern "C" ModuleDescriptor _mod_descrip;

namespace {

using speckora_frei0r::ParameterValues;

struct Instance {
    unsigned width = 0, height = 0;
    ParameterValues values = speckora_frei0r::defaultValues();
    std::unique_ptr<plughost::EmbeddedFilter> filter;  // made at the first frame
};

// Hosts set every parameter before every frame, from several threads: a
// warning is printed once for the process. The set is never freed: nothing
// of ours runs in a static destructor while the host exits.
void warnOnce(const std::string& text) {
    static std::mutex lock;
    static std::set<std::string>* printed = new std::set<std::string>;
    if (text.empty()) return;
    std::lock_guard hold(lock);
    if (printed->insert(text).second) std::fprintf(stderr, "speckora: %s\n", text.c_str());
}

bool ensureFilter(Instance& instance) {
    if (instance.filter) return true;
    std::string error;
    plughost::EmbeddedModule* module = plughost::startEmbeddedModule(&_mod_descrip, speckora_frei0r::presets(), error);
    if (!module) return warnOnce(error + "; frames pass through unchanged"), false;
    instance.filter = std::make_unique<plughost::EmbeddedFilter>(*module);
    return true;
}

}  // namespace

extern "C" {

int f0r_init(void) { return 1; }

void f0r_deinit(void) { plughost::stopEmbeddedModule(); }

void f0r_get_plugin_info(f0r_plugin_info_t* info) {
    info->name = "Speckora";
    info->author = "Speckora";
    info->plugin_type = F0R_PLUGIN_TYPE_FILTER;
    info->color_model = F0R_COLOR_MODEL_RGBA8888;
    info->frei0r_version = FREI0R_MAJOR_VERSION;
    info->major_version = 1;
    info->minor_version = 0;
    info->num_params = speckora_frei0r::parameterCount();
    info->explanation = "Photographic film grain: three-octave noise, per-channel variation, softened near white";
}

void f0r_get_param_info(f0r_param_info_t* info, int index) {
    const speckora_frei0r::ParameterInfo* row = speckora_frei0r::parameterInfo(index);
    if (!info || !row) return;
    info->name = row->name;
    info->type = row->type;
    info->explanation = row->explanation;
}

f0r_instance_t f0r_construct(unsigned int width, unsigned int height) {
    if (width == 0 || height == 0 || width > 65536 || height > 65536) return nullptr;
    auto* instance = new Instance;
    instance->width = width, instance->height = height;
    return instance;
}

void f0r_destruct(f0r_instance_t instance) { delete static_cast<Instance*>(instance); }

void f0r_set_param_value(f0r_instance_t instance, f0r_param_t param, int index) {
    if (!instance) return;
    std::string warning;
    speckora_frei0r::setParameter(static_cast<Instance*>(instance)->values, index, param, warning);
    warnOnce(warning);
}

void f0r_get_param_value(f0r_instance_t instance, f0r_param_t param, int index) {
    if (instance) speckora_frei0r::getParameter(static_cast<Instance*>(instance)->values, index, param);
}

void f0r_update(f0r_instance_t handle, double time, const uint32_t* inframe, uint32_t* outframe) {
    if (!handle || !inframe || !outframe) return;
    Instance& instance = *static_cast<Instance*>(handle);
    const auto* in = reinterpret_cast<const uint8_t*>(inframe);
    auto* out = reinterpret_cast<uint8_t*>(outframe);
    const int width = static_cast<int>(instance.width), height = static_cast<int>(instance.height);
    if (!ensureFilter(instance)) {
        std::memmove(out, in, static_cast<size_t>(width) * height * 4);
        return;
    }
    std::string warning, error;
    if (!instance.filter->configure(speckora_frei0r::embeddedSettings(instance.values), height, error))
        warnOnce(error.empty() ? "" : error + "; frames pass through unchanged");
    const plughost::FrameClock clock = speckora_frei0r::frameClock(instance.values, warning);
    warnOnce(warning);
    warning.clear();
    const double seconds = speckora_frei0r::hostSeconds(time, speckora_frei0r::timeUnit(instance.values, warning));
    warnOnce(warning);
    const int frame = plughost::frameAtTime(seconds, clock, instance.filter->lastFrame());
    instance.filter->process(frame, clock.framesPerSecond, width, height, in, out);
}

void f0r_update2(f0r_instance_t instance, double time, const uint32_t* inframe1, const uint32_t*, const uint32_t*,
                 uint32_t* outframe) {
    f0r_update(instance, time, inframe1, outframe);
}

}  // extern "C"
