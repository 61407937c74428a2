/*
 * Counts finished frames and redraws one line with a rate averaged since construction.
 */
#include "plughost/filter/sequence_progress.h"

#include <cstdio>

namespace plughost {

SequenceProgress::SequenceProgress(int frames, bool show)
    : frames_(frames), show_(show), started_(std::chrono::steady_clock::now()) {}

void SequenceProgress::frameDone() {
    ++done_;
    if (!show_ || frames_ <= 0) return;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    double perSecond = seconds > 0 ? done_ / seconds : 0.0;
    // With 10 of 40 frames done in 5 seconds the rate is 2 a second, so the 30 remaining take 15;
    // a zero rate shows 0 left.
    double left = perSecond > 0 ? (frames_ - done_) / perSecond : 0.0;
    int filled = 40 * done_ / frames_;
    std::fprintf(stderr, "\r[%-40.*s] %d/%d frames  %.1f fps  %.0f s left ", filled,
                 "========================================", done_, frames_, perSecond, left);
}

void SequenceProgress::finish() {
    if (show_ && frames_ > 0) std::fprintf(stderr, "\n");
}

}  // namespace plughost
