// Runs the built plughost tool in a folder of its own, as a user's shell
// would, and collects its exit code and both output streams.
#pragma once

#include <filesystem>
#include <string>

namespace tool_test {

struct ToolRun {
    int exitCode;
    std::string out, err;
};

class ToolFolder {
public:
    ToolFolder();  // a fresh folder, holding in.png (small, RGBA) and flags.png
    ~ToolFolder();
    ToolFolder(const ToolFolder&) = delete;
    ToolFolder& operator=(const ToolFolder&) = delete;

    // `arguments` as a shell reads them, run with the folder current; `shell`
    // text after them (redirections, a memory limit before) goes as it is.
    ToolRun run(const std::string& arguments, const std::string& after = "", const std::string& before = "") const;

    std::filesystem::path path(const std::string& name) const { return folder_ / name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(folder_ / name); }
    std::string read(const std::string& name) const;
    void write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path folder_;
};

}  // namespace tool_test
