// The grain verb's sequences by name: "####" as a frame field beside "%d"
// and "%04d", and a pattern given without --frames finding its frames on
// disk, as ffmpeg does.
#pragma once

#include <string>

#include "plughost/tool/grain_options.h"

// The name with its one run of '#' as a "%0Nd" field (one '#' is "%d"),
// other '%' kept as text; a name with a "%d" field, or with no run or more
// than one, as it is.
std::string printfFramePattern(const std::string& name);

// True when the name holds a frame field in either spelling.
bool mayBeSequence(const std::string& name);

// A sequence's IN, OUT and --flags as printf patterns; false when IN or OUT
// holds no field.
bool useSequenceNames(GrainOptions& options, std::string& error);

// With --frame N, an IN that holds a field and is no file of that name is
// frame N of that sequence (OUT may name one file or hold a field too).
void useFrameOfSequence(GrainOptions& options);

// Without --frame or --frames, an IN that holds a field and is no file of
// that name is a sequence of the frames found on disk: the options become
// that sequence and `found` says which frames. False with the reason when
// none is found or some between the first and the last are missing.
bool findSequenceFrames(GrainOptions& options, std::string& found, std::string& error);
