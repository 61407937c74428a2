// A bar over a whole sequence on standard error: frames done, frames per
// second and the time left. It stays on one line of the terminal: it is cut
// to the terminal's width, and status lines printed while it shows go
// above it.
#pragma once

#include <chrono>
#include <string>

namespace plughost {

class SequenceProgress {
public:
    SequenceProgress(int frames, bool show);
    void frameDone();                    // redraws the bar
    void note(const std::string& line);  // one status line above the bar (or alone without one)
    void finish();                       // ends its line

private:
    void draw();

    int frames_, done_ = 0;
    bool show_, drawn_ = false;
    size_t shownWidth_ = 0;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace plughost
