// The files one run reads and writes, checked together before anything is
// written: no output may be a file the run reads (under any name: links,
// other spellings, another frame's number), no two outputs may be one file,
// standard output takes one stream, and every output there already must be
// one the run may replace.
#pragma once

#include <string>
#include <vector>

namespace plughost {

class RunFiles {
public:
    // `what` names the file's part in the run for messages: "IN, frame 3",
    // "--settings", "the module". "-" is standard input or output.
    void reads(const std::string& path, const std::string& what);
    void writes(const std::string& path, const std::string& what);
    // Text the run prints, such as a table.
    void printsToStandardOutput(const std::string& what);

    enum class Verdict { Fine, Clash, Unwritable };

    // Clash: the command line names one file twice (a usage error).
    // Unwritable: an output there already may not be replaced.
    Verdict check(std::string& error) const;

private:
    struct Named {
        std::string path, what;
    };
    std::vector<Named> reads_, writes_;
};

}  // namespace plughost
