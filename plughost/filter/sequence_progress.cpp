#include "plughost/filter/sequence_progress.h"

#include <algorithm>
#include <cstdio>

#include "plughost/files/terminal.h"

namespace plughost {

namespace {

constexpr int kWidestBar = 40, kNarrowestBar = 10;

}  // namespace

SequenceProgress::SequenceProgress(int frames, bool show)
    : frames_(frames), show_(show && frames > 0), started_(std::chrono::steady_clock::now()) {}

void SequenceProgress::draw() {
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    double perSecond = seconds > 0 ? done_ / seconds : 0.0;
    double left = perSecond > 0 ? (frames_ - done_) / perSecond : 0.0;
    char counts[96];
    const int countsWidth = std::snprintf(counts, sizeof counts, " %d/%d frames  %.1f fps  %.0f s left", done_, frames_,
                                          perSecond, left);
    // One column is kept free: a line that fills the last column wraps on
    // some terminals, and every redraw would then start a new line.
    const int width = std::min(terminalColumns(2) - 1 - countsWidth - 2, kWidestBar);
    std::string line;
    if (width >= kNarrowestBar) {
        const int filled = static_cast<int>(static_cast<long long>(width) * done_ / frames_);
        line.append("[").append(static_cast<size_t>(filled), '=').append(static_cast<size_t>(width - filled), ' ');
        line.append("]");
    }
    line.append(counts);
    const size_t shown = line.size();
    if (shown < shownWidth_) line.append(shownWidth_ - shown, ' ');
    shownWidth_ = shown;
    std::fprintf(stderr, "\r%s", line.c_str());
    drawn_ = true;
}

void SequenceProgress::frameDone() {
    ++done_;
    if (show_) draw();
}

void SequenceProgress::note(const std::string& line) {
    if (drawn_) {
        // Over the bar, blanked to its end; the bar comes back below.
        const int blank = line.size() < shownWidth_ ? static_cast<int>(shownWidth_ - line.size()) : 0;
        std::fprintf(stderr, "\r%s%*s\n", line.c_str(), blank, "");
        shownWidth_ = 0;
        draw();
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void SequenceProgress::finish() {
    if (drawn_) std::fprintf(stderr, "\n");
    drawn_ = false;
}

}  // namespace plughost
