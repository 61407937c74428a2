/*
 * Builds text blocks for the parameter block tests and drives saving and loading over a small
 * furnished panel. SetUp links instance and panel both ways; save then writes that instance
 * through a byte-mode state, while load and loadWithReport wrap a block in a host state and hand
 * it to the reader. Messages gather in the host's log, which loadWithReport empties first and
 * reported searches afterwards.
 */
#include "tests/grain/settings/block_fixture.h"

#include "common/text_field.h"
#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_number.h"
#include "grain/kinds/panel_radio.h"
#include "grain/settings/parameter_block_reader.h"
#include "grain/settings/parameter_block_writer.h"
#include "plughost/filter/filter_settings.h"
#include "plughost/services/memory_states.h"

namespace block_testing {

namespace {

// The zero byte follows the last line too: the lines "a" and "" give the three bytes a, 0, 0,
// while an empty list gives an empty block.
template <class Lines>
std::string joined(const Lines& lines) {
    std::string block;
    for (std::string_view line : lines) {
        block += line;
        block += '\0';
    }
    return block;
}

}  // namespace

std::string blockOf(std::initializer_list<std::string_view> lines) { return joined(lines); }
std::string blockOf(const std::vector<std::string>& lines) { return joined(lines); }

std::vector<std::string> linesOf(const std::string& block) { return plughost::blockLines(block); }

const char* modeName(int mode) { return mode == kStateBinary ? "byte mode" : "line mode"; }

void BlockTest::SetUp() {
    PanelTest::SetUp();
    // Has to equal the name in a test's BEGIN line, or the reader answers kWrongPlugin.
    copyTextField(panel->pluginName, sizeof panel->pluginName, "Speckora");
    instance.panel = panel;
    panel->instance = &instance;
    apply = createRadio("APPLY", 284, 50, panel);
    scale = createNumber("SCALE", 204, 158, panel);
    animate = createCheckBox("ANIMATE", 284, 181, panel);
    redProp = createPercentNumber("R_PROP", 243, 218, panel);
    clip = createCheckBox("CLIP", 228, 322, panel);
    push = createPushButton("PUSH", 10, 10, panel);
    ASSERT_TRUE(apply && scale && animate && redProp && clip && push);
    apply->choiceCount = 5;
    apply->selection = 1;
    scale->value = 2.0;
    animate->state = kButtonOn;
}

std::string BlockTest::save(const char** message) {
    plughost::MemorySaveState saver(kStateBinary);
    const char* result = saveParameterBlock(&instance, saver.state());
    if (message) *message = result;
    return saver.bytes();
}

namespace {

template <class Load>
const char* loadThrough(const std::string& block, int mode, Load load) {
    // Both states are built and one is chosen. They are locals, so the load has to finish before
    // this function returns.
    plughost::MemoryLoadState lines(plughost::blockLines(block));
    plughost::MemoryLoadState bytes(plughost::MemoryLoadState::Bytes{block});
    return load(mode == kStateBinary ? bytes.state() : lines.state());
}

}  // namespace

const char* BlockTest::load(const std::string& block, int mode) {
    return loadThrough(block, mode,
                       [&](const LoadState* state) { return loadParameterBlock(&instance, state, host.messages()); });
}

const char* BlockTest::loadWithReport(const std::string& block, int mode) {
    host.clearMessages();
    return loadThrough(block, mode, [&](const LoadState* state) {
        return loadParameterBlockWithReport(&instance, state, host.messages());
    });
}

std::string BlockTest::reported() const {
    // The first error wins and warnings are passed over, so a log not cleared before the load
    // could yield an older error.
    for (const plughost::Message& m : host.messageLog())
        if (m.kind == plughost::MessageKind::Error) return m.line1 + " | " + m.line2;
    return "";
}

}  // namespace block_testing
