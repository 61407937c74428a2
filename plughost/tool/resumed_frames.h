// A resumed sequence (--resume): a re-run of the same command, a resubmitted
// farm job or the same chunk after a machine died, skips the frames whose
// output is already complete and does only the rest.
#pragma once

#include <string>
#include <vector>

#include "plughost/filter/sequence_pipeline.h"
#include "plughost/tool/grain_options.h"

struct FrameRun {
    int first, last;  // inclusive
};

struct FramesToDo {
    std::vector<FrameRun> runs;  // consecutive frames still to do, in frame order
    long long frames = 0;        // in the runs
    long long skipped = 0;       // whose output was complete
};

// Every frame of the range without --resume. With it, the frames whose
// output is not complete; the temporaries a killed run left beside the
// outputs of the range are removed.
FramesToDo framesToDo(const GrainOptions& o);

// An output is complete when it is a whole image file: our outputs appear
// only by rename once written, so a readable one is a finished one, and
// reading it whole also refuses one cut short or damaged by other means.
bool isCompleteOutput(const std::string& path);

// The runs, each a sequence of its own; false with the first failure's message.
bool runFramesToDo(const FramesToDo& todo, const plughost::SequenceStages& stages, std::string& error);

// "N frames written, S skipped (their output was complete)" on standard error.
void reportResume(const FramesToDo& todo, long long written);
