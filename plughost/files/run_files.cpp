/*
 * Compares a run's inputs and outputs by where they lead on disk, not by spelling. The registering
 * methods only store names; check does the work and stops at the first problem. It goes from
 * standard output used twice, to outputs sharing a place, to outputs that are also inputs, and
 * asks whether outputs may be replaced only once no clash is left.
 */
#include "plughost/files/run_files.h"

#include <map>
#include <tuple>

#include "plughost/files/file_place.h"
#include "plughost/files/output_file.h"

namespace plughost {

namespace {

using PlaceKey = std::tuple<bool, std::uint64_t, std::uint64_t, std::string>;

// Holds the same fields samePlace compares, so equal keys mean one place; callers must drop
// unidentified places first, whose keys can be equal without meaning it.
PlaceKey keyOf(const FilePlace& place) { return {place.exists, place.device, place.index, place.name}; }

std::string shown(const std::string& path, const std::string& what) {
    return (path == "-" ? std::string("standard output") : path) + " (" + what + ")";
}

// A device or pipe other than the null device takes one stream; a plain
// file, or one not there yet, takes one output.
bool holdsOneOutput(const FilePlace& place) { return place.identified && !isNullDevice(place); }

}  // namespace

void RunFiles::reads(const std::string& path, const std::string& what) { reads_.push_back({path, what}); }

void RunFiles::writes(const std::string& path, const std::string& what) { writes_.push_back({path, what}); }

void RunFiles::printsToStandardOutput(const std::string& what) { writes_.push_back({"-", what}); }

RunFiles::Verdict RunFiles::check(std::string& error) const {
    const Named* toStandardOutput = nullptr;
    for (const Named& write : writes_) {
        if (write.path != "-") continue;
        // Tested by name, so two streams to standard output clash even when it leads to the null
        // device or cannot be identified.
        if (toStandardOutput) {
            error = toStandardOutput->what + " and " + write.what +
                    " would both go to standard output; send one of them to a file";
            return Verdict::Clash;
        }
        toStandardOutput = &write;
    }
    std::map<PlaceKey, const Named*> written;
    for (const Named& write : writes_) {
        const FilePlace place = locateFile(write.path, true);
        if (!holdsOneOutput(place)) continue;
        // emplace keeps the first output at a place, so the message can name both.
        auto [at, fresh] = written.emplace(keyOf(place), &write);
        if (fresh) continue;
        error = shown(at->second->path, at->second->what) + " and " + shown(write.path, write.what) +
                " are one file: the run would write it twice; name another file";
        return Verdict::Clash;
    }
    for (const Named& read : reads_) {
        const FilePlace place = locateFile(read.path, false);
        // An input that is a device, pipe or folder is never held against an output.
        if (!place.identified || (place.exists && !place.regular)) continue;
        auto at = written.find(keyOf(place));
        if (at == written.end()) continue;
        error = "the output " + shown(at->second->path, at->second->what) +
                " is also an input: " + (read.path == "-" ? std::string("standard input") : read.path) + " (" +
                read.what + "); name another file";
        return Verdict::Clash;
    }
    for (const Named& write : writes_)
        if (!checkReplaceable(write.path, error)) return Verdict::Unwritable;
    return Verdict::Fine;
}

}  // namespace plughost
