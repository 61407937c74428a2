// The grain verb's frames through the filter: each read, processed and
// written, a sequence in a pipeline with a bar over it.
#pragma once

#include <string>

#include "host/image_filter.h"
#include "plughost/host/host.h"
#include "plughost/tool/grain_options.h"

// Frames o.firstFrame..o.lastFrame from o.input to o.output. The filter's
// entry points are called on this thread only, in frame order, while other
// threads read and write the frames around it. False with the first
// failure's message (the frames before it are written).
bool grainFrames(const ImageFilterHandler& handler, void* instance, plughost::Host& host, const GrainOptions& o,
                 std::string& error);
