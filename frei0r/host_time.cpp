#include "frei0r/host_time.h"

#include <dlfcn.h>

#include <cmath>

namespace speckora_frei0r {

namespace {

bool inProcess(const char* symbol) { return dlsym(RTLD_DEFAULT, symbol) != nullptr; }

// MLT and GStreamer programs may hold ffmpeg's libraries too: they are asked first.
TimeUnit programUnit() {
    static const TimeUnit unit = [] {
        if (inProcess("mlt_factory_init") || inProcess("gst_init")) return TimeUnit::Seconds;
        return inProcess("avfilter_version") ? TimeUnit::Milliseconds : TimeUnit::Seconds;
    }();
    return unit;
}

}  // namespace

double hostSeconds(double time, TimeUnit unit) {
    if (unit == TimeUnit::Automatic) unit = programUnit();
    switch (unit) {
        case TimeUnit::Milliseconds: return time / 1000;
        case TimeUnit::Count: return NAN;
        default: return time;
    }
}

}  // namespace speckora_frei0r
