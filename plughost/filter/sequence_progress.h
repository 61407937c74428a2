// A bar over a whole sequence on standard error: frames done, frames per
// second and the time left.
#pragma once

#include <chrono>

namespace plughost {

class SequenceProgress {
public:
    SequenceProgress(int frames, bool show);
    void frameDone();  // redraws the bar
    void finish();     // ends its line

private:
    int frames_, done_ = 0;
    bool show_;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace plughost
