#include "tests/module_files/plughost/tool_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "plughost/images/image_files.h"
#include "tests/support/process_temp_path.h"

namespace tool_test {

namespace {

plughost::Image testPicture(int channels) {
    plughost::Image image{48, 32, {}, channels};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < channels; ++c)
                image.pixels.push_back(static_cast<uint8_t>(c == 3 ? 255 : (x * 5 + y * 3 + c * 60) % 256));
    return image;
}

}  // namespace

ToolFolder::ToolFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = testing_support::processTempPath("plughost-tool-" + std::string(test->test_suite_name()) + "-" +
                                               test->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::string error;
    EXPECT_TRUE(plughost::writePNGFile(path("in.png").string(), testPicture(4), error)) << error;
    EXPECT_TRUE(plughost::writePNGFile(path("flags.png").string(), testPicture(1), error)) << error;
}

ToolFolder::~ToolFolder() { std::filesystem::remove_all(folder_); }

ToolRun ToolFolder::run(const std::string& arguments, const std::string& after, const std::string& before) const {
    const std::string command = "cd '" + folder_.string() + "' && " + before + " '" PLUGHOST_TOOL "' " + arguments +
                                " >.stdout 2>.stderr " + after;
    int status = std::system(command.c_str());
    // An end by signal n becomes 128 + n, so signal 9 gives 137.
    ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), read(".stdout"), read(".stderr")};
    std::filesystem::remove(path(".stdout"));
    std::filesystem::remove(path(".stderr"));
    return run;
}

std::string ToolFolder::read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void ToolFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path(name), std::ios::binary);
    out << bytes;
}

}  // namespace tool_test
