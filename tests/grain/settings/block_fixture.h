// Shared by the parameter block tests: a stand-in filter instance over the
// test panel, blocks written as lists of lines, and loads through the
// stand-in host's states in either mode.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/grain_host.h"
#include "tests/grain/controls/control_fixture.h"

struct PanelButton;
struct PanelNumber;
struct PanelRadio;

namespace block_testing {

// What the block code sees of a filter instance: its first field designates
// its panel.
struct TestInstance {
    PluginPanel* panel;
};

// The bytes of a block with these lines, each closed by its zero byte. An
// empty line stands for the padding byte.
std::string blockOf(std::initializer_list<std::string_view> lines);
std::string blockOf(const std::vector<std::string>& lines);

// The lines of a block without their zero bytes (the padding byte shows as
// an empty line).
std::vector<std::string> linesOf(const std::string& block);

inline constexpr int kBothModes[] = {kStateBinary, kStateLines};
const char* modeName(int mode);

// A panel named "Speckora" furnished like the filter's, smaller: APPLY (a
// radio of five choices, selection 1), SCALE (2.0), ANIMATE (a check box,
// on), R_PROP (a percent number) and CLIP (a check box, off), then a push
// button PUSH, which is not saved.
class BlockTest : public control_testing::PanelTest {
protected:
    void SetUp() override;

    // Saves the instance through a byte-mode save state.
    std::string save(const char** message = nullptr);
    // Loads a block, in byte mode from its bytes, in line mode as the lines
    // a host hands over (blockLines).
    const char* load(const std::string& block, int mode);
    const char* loadWithReport(const std::string& block, int mode);

    // The error the last report showed, as "message | Line n: text"; empty
    // when none was shown.
    std::string reported() const;

    testing_support::GrainHost host;
    TestInstance instance{};
    PanelRadio* apply = nullptr;
    PanelNumber* scale = nullptr;
    PanelButton* animate = nullptr;
    PanelNumber* redProp = nullptr;
    PanelButton* clip = nullptr;
    PanelButton* push = nullptr;
};

}  // namespace block_testing
