// The oscillation panel, driven as a user would through the stand-in toolkit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "plughost/panel_toolkit/panel_picture.h"
#include "plughost/images/image_files.h"
#include "tests/module_files/pendulon/panel_fixture.h"
#include "tests/support/process_temp_path.h"

using plughost::DrawnLine;
using plughost::DrawnText;
using plughost::ToolkitControl;
using plughost::ToolkitPanel;
using testing_support::pendulonBlock;
using testing_support::PendulonControls;
using testing_support::PendulonPanelHarness;
using testing_support::Wave;

namespace {

constexpr unsigned bit(int channel) { return 1u << channel; }
constexpr int kBank = 5;
constexpr int kChannelFieldCount = 6;  // the five channel fields and Additive

// The controls that are ghosted together while the shown channel is disabled. Enable is left out
// because it has to stay usable to switch the channel on again, and the two frame fields because
// they belong to the whole instance, not to a channel.
std::vector<ToolkitControl*> channelFields(const PendulonControls& c) {
    return {c.phase, c.cycleTime, c.waveSize, c.offset, c.damping, c.additive};
}

// The order is the one in which a channel's saved line and the Wave initialisers list them. Arrays
// compare element by element, so one EXPECT_EQ covers the whole wave.
std::array<double, 5> fieldsOf(const Wave& w) { return {w.frequency, w.amplitude, w.phase, w.damping, w.offset}; }

// First character of the channel's entry in the Channel list: '+' for enabled and adding, '*' for
// enabled and replacing, a blank for disabled, as in "+ Pitch Angle".
char markOf(const PendulonControls& c, int channel) { return c.channel->text(channel)[0]; }

// What the preview drew, in the order it draws: the frame's six lines, one
// line per tick with its label, then the wave's segments.
struct Preview {
    std::vector<DrawnLine> frame, ticks, wave;
    std::vector<DrawnText> labels;
};

// Lines carry no kind, so the split rests on drawing order and counts alone: one index runs
// through the three loops, taking six lines, then as many as there are texts, then the rest. A
// change in the drawing order would put lines in the wrong list without an error here.
Preview splitPreview(const plughost::Drawing& drawing) {
    Preview p;
    size_t i = 0;
    for (; i < drawing.lines.size() && p.frame.size() < 6; ++i) p.frame.push_back(drawing.lines[i]);
    for (; i < drawing.lines.size() && p.ticks.size() < drawing.texts.size(); ++i) p.ticks.push_back(drawing.lines[i]);
    for (; i < drawing.lines.size(); ++i) p.wave.push_back(drawing.lines[i]);
    p.labels = drawing.texts;
    return p;
}

// The plot inside the canvas: 8 pixels in from the area, the text height left below.
struct Plot {
    int x0, y0, width, height;
};

Plot plotOf(const ToolkitControl& canvas, int textHeight) {
    plughost::Box area = canvas.area();
    // 16 is the 8 pixel margin on both sides. An area of 320 x 132 with a text height of 16 gives
    // a plot of 304 x 100.
    return {area.x + 8, area.y + 8, area.width - 16, area.height - textHeight - 16};
}

}  // namespace

// The panel opens on channel 0 if that is enabled, else on the lowest enabled one, and on channel
// 0 again if there is none. Additive is the inverse of the replace bit while the channel is
// enabled, and shows 0 while it is not.
TEST(PendulonPanel, OpensOnTheCurrentOrLowestEnabledChannel) {
    struct Case {
        const char* why;
        unsigned enable, replace;
        int channel, enableShown, additiveShown;
        bool ghosted;
    };
    const Case cases[] = {
        {"current channel 0 not enabled, channels 4 and 7 are", bit(4) | bit(7), 0, 4, 1, 1, false},
        {"the channel opened on replaces", bit(4) | bit(7), bit(4), 4, 1, 0, false},
        {"the current channel is enabled", bit(0) | bit(7), 0, 0, 1, 1, false},
        {"nothing enabled", 0, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        PendulonPanelHarness h;
        h.instance.load(pendulonBlock(c.enable, c.replace, 0, 2, {}));
        EXPECT_EQ(h.openPanel([&](ToolkitPanel&, const PendulonControls& controls) {
            EXPECT_EQ(controls.channel->integer, c.channel) << c.why;
            EXPECT_EQ(controls.enable->integer, c.enableShown) << c.why;
            EXPECT_EQ(controls.additive->integer, c.additiveShown) << c.why;
            for (ToolkitControl* field : channelFields(controls))
                EXPECT_EQ(field->ghosted, c.ghosted) << c.why << ": " << field->label;
        }),
                  0);
    }
}

TEST(PendulonPanel, ChoosingAChannelShowsItsWave) {
    PendulonPanelHarness h;
    // Shown values are converted: 1 / 0.25 gives a cycle time of 4 s, 0.7853982 rad is 45 degrees,
    // and a damping of 0.2 is 20 percent.
    h.instance.load(pendulonBlock(bit(7), 0, 0, 2, {{7, {0.25, 3, 0.7853982, 0.2, -1.5}}}));
    h.openPanel([](ToolkitPanel&, const PendulonControls& c) {
        EXPECT_EQ(c.channel->integer, 7);
        EXPECT_DOUBLE_EQ(c.cycleTime->number, 4.0);
        EXPECT_DOUBLE_EQ(c.waveSize->number, 3.0);
        EXPECT_DOUBLE_EQ(c.offset->number, -1.5);
        EXPECT_EQ(c.phase->integer, 45);
        EXPECT_EQ(c.damping->integer, 20);

        ASSERT_TRUE(c.channel->choose(2));
        EXPECT_EQ(c.enable->integer, 0);
        EXPECT_DOUBLE_EQ(c.cycleTime->number, 1.0);
        for (ToolkitControl* field : channelFields(c)) EXPECT_TRUE(field->ghosted) << field->label;

        ASSERT_TRUE(c.channel->choose(7));
        EXPECT_EQ(c.enable->integer, 1);
        EXPECT_DOUBLE_EQ(c.cycleTime->number, 4.0);
        for (ToolkitControl* field : channelFields(c)) EXPECT_FALSE(field->ghosted) << field->label;
    });
}

TEST(PendulonPanel, CycleTimeSetsTheFrequencyOnlyWhenPositive) {
    struct Case {
        double entered, shown, frequency;
    };
    for (Case c : {Case{0.0, 0.1, 2.0}, Case{-3.0, 0.1, 2.0}, Case{4.0, 4.0, 0.25}}) {
        PendulonPanelHarness h;
        h.instance.load(pendulonBlock(bit(0), 0, 0, 2, {{0, {2, 1, 0, 0, 0}}}));
        h.openPanel([&](ToolkitPanel& panel, const PendulonControls& controls) {
            ASSERT_TRUE(controls.cycleTime->enter(c.entered));
            EXPECT_DOUBLE_EQ(controls.cycleTime->number, c.shown) << "entered " << c.entered;
            panel.confirm();
        });
        EXPECT_DOUBLE_EQ(h.saved().channels[0].frequency, c.frequency) << "entered " << c.entered;
    }
}

// Damping is stored as percent times 0.009999, so 50 becomes 0.49995; the phase is stored in
// radians. Reading back has to round: 0.49995 times 100 is 49.995, which cut off to a whole number
// would show 49.
TEST(PendulonPanel, SlidersStoreTheirUnitsAndShowThemAgain) {
    struct Case {
        const char* slider;
        int entered;
        double Wave::*field;
        double stored;
    };
    const Case cases[] = {
        {"Damping (%)", 50, &Wave::damping, 0.49995},
        {"Damping (%)", -50, &Wave::damping, -0.49995},
        {"Phase ( \xB0 )", 45, &Wave::phase, 0.78539814},
    };
    for (const Case& c : cases) {
        PendulonPanelHarness h;
        h.instance.load(pendulonBlock(bit(3), 0, 0, 2, {{3, {1, 1, 0, 0, 0}}}));
        h.openPanel([&](ToolkitPanel& panel, const PendulonControls&) {
            ASSERT_TRUE(panel.find(c.slider)->enter(c.entered));
            panel.confirm();
        });
        // The saved text has seven decimals, so 45 degrees comes back as 0.7853982, within 1e-7 of
        // the value expected.
        EXPECT_NEAR(h.saved().channels[3].*c.field, c.stored, 1e-7) << c.slider << " " << c.entered;
        h.openPanel([&](ToolkitPanel& panel, const PendulonControls&) {
            EXPECT_EQ(panel.find(c.slider)->integer, c.entered) << c.slider;
        });
    }
}

// Time is frame / rate: 12 / 24 = 0.5 s. A negative start becomes 0; an end of 0 goes back to 48,
// the default end of 2 s at 24 frames per second. With a scene rate of 0 the instance's own 30 is
// used, so frame 15 is 0.5 s as well.
TEST(PendulonPanel, FramesBecomeTimesAtTheScenesFrameRate) {
    struct Case {
        const char* why;
        double sceneRate;
        double start, end;            // entered
        double shownStart, shownEnd;  // in the fields afterwards
        double startTime, endTime;    // stored
    };
    const Case cases[] = {
        {"at 24 frames per second", 24, 12, 48, 12, 48, 0.5, 2.0},
        {"a negative start and an end of 0 are put back", 24, -5, 0, 0, 48, 0.0, 2.0},
        {"a scene without a frame rate keeps the instance's", 0, 15, 30, 15, 30, 0.5, 1.0},
    };
    for (const Case& c : cases) {
        PendulonPanelHarness h;
        h.module.host.scene.info.framesPerSecond = c.sceneRate;
        h.openPanel([&](ToolkitPanel& panel, const PendulonControls& controls) {
            ASSERT_TRUE(controls.startFrame->enter(c.start));
            ASSERT_TRUE(controls.endFrame->enter(c.end));
            EXPECT_DOUBLE_EQ(controls.startFrame->number, c.shownStart) << c.why;
            EXPECT_DOUBLE_EQ(controls.endFrame->number, c.shownEnd) << c.why;
            panel.confirm();
        });
        EXPECT_DOUBLE_EQ(h.saved().start, c.startTime) << c.why;
        EXPECT_DOUBLE_EQ(h.saved().end, c.endTime) << c.why;
    }
}

// Channel 4 starts enabled and adding, 7 enabled and replacing, 0 disabled. Switching 4 off and on
// brings '+' back, so Enable leaves the replace bit alone; unticking Additive is what turns the
// mark into '*'.
TEST(PendulonPanel, MarksFollowTheMasks) {
    PendulonPanelHarness h;
    h.instance.load(pendulonBlock(bit(4) | bit(7), bit(7), 0, 2, {}));
    h.openPanel([](ToolkitPanel&, const PendulonControls& c) {
        EXPECT_EQ(std::string(c.channel->text(4)), "+ Pitch Angle");
        EXPECT_EQ(markOf(c, 7), '*');
        EXPECT_EQ(markOf(c, 0), ' ');
        ASSERT_TRUE(c.enable->press());
        EXPECT_EQ(markOf(c, 4), ' ');
        EXPECT_TRUE(c.additive->ghosted);
        ASSERT_TRUE(c.enable->press());
        EXPECT_EQ(markOf(c, 4), '+');
        ASSERT_TRUE(c.additive->press());
        EXPECT_EQ(markOf(c, 4), '*');
    });
}

// The plot's width is shared out over the span: 304 pixels over 2 s put 1 s at 152; over 40 s, two
// cycles of 20, they put 16 s at 121.6 and 32 s at 243.2, cut to 121 and 243. The 0.3 s cycle
// still gets a span of 2 s.
TEST(PendulonPanel, PreviewSpansTwoCyclesRoundedUpWithTicks) {
    struct Case {
        double cycleTime;
        bool metrics;
        std::vector<std::string> labels;
        std::vector<int> tickOffsets;  // truncate(s / seconds per pixel)
    };
    const Case cases[] = {
        {0.3, true, {"0 s", "1 s"}, {0, 152}},
        {20, true, {"0 s", "16 s", "32 s"}, {0, 121, 243}},
        {0.3, false, {"0 s", "1 s"}, {0, 152}},
    };
    for (const Case& c : cases) {
        PendulonPanelHarness h;
        h.module.host.panels.offerDisplayMetrics = c.metrics;
        h.instance.load(pendulonBlock(bit(0), 0, 0, 2, {}));
        h.openPanel([&](ToolkitPanel& panel, const PendulonControls& controls) {
            ASSERT_TRUE(controls.cycleTime->enter(c.cycleTime));
            Preview p = splitPreview(panel.drawCanvas(*controls.canvas));
            // Without the host's display metrics the preview keeps 16 for the text height.
            Plot plot = plotOf(*controls.canvas, c.metrics ? h.module.host.panels.metrics.textHeight : 16);
            ASSERT_EQ(p.frame.size(), 6u);
            EXPECT_EQ(p.frame[0].x1, plot.x0 + plot.width + 2);
            EXPECT_EQ(p.frame.back().y1, plot.y0 + plot.height + 1);
            ASSERT_EQ(p.labels.size(), c.labels.size()) << "cycle time " << c.cycleTime;
            for (size_t i = 0; i < c.labels.size(); ++i) {
                int x = plot.x0 + c.tickOffsets[i];
                EXPECT_EQ(p.labels[i].text, c.labels[i]);
                EXPECT_EQ(p.labels[i].x, x);
                EXPECT_EQ(p.labels[i].y, plot.y0 + plot.height + 2);
                EXPECT_EQ(p.labels[i].colour, kPanelColourDetail);
                EXPECT_EQ((std::array{p.ticks[i].x1, p.ticks[i].y1, p.ticks[i].x2, p.ticks[i].y2}),
                          (std::array{x, plot.y0, x, plot.y0 + plot.height}));
            }
            // One point per pixel column, joined by segments: 304 columns give 303.
            ASSERT_EQ(p.wave.size(), static_cast<size_t>(plot.width - 1));
            EXPECT_EQ(p.wave.front().x1, plot.x0);
            EXPECT_EQ(p.wave.front().y1, plot.y0 + plot.height / 2);
        });
    }
}

// Negative damping makes the wave grow: at -0.49995 each cycle is twice as high as the one before.
// The vertical scale has to follow the largest swing, so the second cycle fills the plot without
// leaving it and the first reaches about half.
TEST(PendulonPanel, GrowingWaveEndsTheSpanAtFullHeight) {
    PendulonPanelHarness h;
    h.instance.load(pendulonBlock(bit(0), 0, 0, 2, {{0, {1, 1, 0, -0.49995, 0}}}));
    h.openPanel([&](ToolkitPanel& panel, const PendulonControls& c) {
        Preview p = splitPreview(panel.drawCanvas(*c.canvas));
        Plot plot = plotOf(*c.canvas, h.module.host.panels.metrics.textHeight);
        int half = plot.height / 2, middle = plot.y0 + half;
        int early = 0, late = 0;  // the largest swing in the first and the last cycle
        for (const DrawnLine& l : p.wave) {
            int& swing = l.x1 < plot.x0 + plot.width / 2 ? early : late;
            swing = std::max(swing, std::abs(l.y1 - middle));
        }
        EXPECT_LE(late, half);
        // The lower bound also fails when no wave was drawn, since late then stays 0.
        EXPECT_GT(late, half * 8 / 10);
        EXPECT_NEAR(early, late / 2, 2) << "the wave doubles its height per cycle";
    });
}

// A span needs a frequency that is positive and finite and a cycle that is not beyond bounds;
// 1e-12 would mean a cycle of 1e12 s. A nan in phase or damping leaves the span intact, so the two
// ticks are drawn but no wave. The last case is an ordinary channel and shows that the wave is
// missing for a reason in the others.
TEST(PendulonPanel, FrequencyWithoutASpanDrawsTheFrameAlone) {
    struct Case {
        const char* channelLine;
        size_t labels;
        bool wave;
    };
    const Case cases[] = {
        {" 0 1 0 0 0", 0, false},   {" inf 1 0 0 0", 0, false}, {" -inf 1 0 0 0", 0, false},
        {" nan 1 0 0 0", 0, false}, {" -2 1 0 0 0", 0, false},  {" 1e-12 1 0 0 0", 0, false},
        {" 1 1 nan 0 0", 2, false}, {" 1 1 0 nan 0", 2, false}, {" 1 1 0 0 0", 2, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = pendulonBlock(bit(0), 0, 0, 2, {});
        lines[1] = c.channelLine;
        PendulonPanelHarness h;
        h.instance.load(lines);
        h.openPanel([&](ToolkitPanel& panel, const PendulonControls& controls) {
            Preview p = splitPreview(panel.drawCanvas(*controls.canvas));
            EXPECT_EQ(p.frame.size(), 6u) << c.channelLine;
            EXPECT_EQ(p.labels.size(), c.labels) << c.channelLine;
            EXPECT_EQ(p.ticks.size(), c.labels) << c.channelLine;
            EXPECT_EQ(!p.wave.empty(), c.wave) << c.channelLine;
        });
    }
}

TEST(PendulonPanel, CopyThenPasteInALaterPanel) {
    // Each value has at most seven decimals, so it comes back unchanged from the saved text and
    // the exact comparison at the end holds.
    const Wave copied{0.5, 2, 0.7853982, 0.25, -1.25};
    for (bool bankReplaces : {true, false}) {
        PendulonPanelHarness h;
        // The replace bit may be set on a channel that is not enabled. Pasting enables the channel
        // and leaves that bit, so the mark afterwards is '*' or '+' according to it.
        h.instance.load(pendulonBlock(bit(0), bankReplaces ? bit(kBank) : 0, 0, 2, {{0, copied}}));
        // The first panel is closed without confirming: the clipboard stays all the same.
        h.openPanel([](ToolkitPanel& panel, const PendulonControls& c) {
            ASSERT_EQ(c.channel->integer, 0);
            ASSERT_TRUE(c.copy->press());
            panel.cancel();
        });
        // Opened on the same harness, because the clipboard lives in the loaded module; a new
        // harness would load a fresh copy.
        h.openPanel([&](ToolkitPanel& panel, const PendulonControls& c) {
            ASSERT_TRUE(c.channel->choose(kBank));
            EXPECT_EQ(c.enable->integer, 0);
            ASSERT_TRUE(c.paste->press());
            EXPECT_EQ(c.enable->integer, 1);
            EXPECT_EQ(markOf(c, kBank), bankReplaces ? '*' : '+');
            EXPECT_DOUBLE_EQ(c.cycleTime->number, 2.0);
            EXPECT_DOUBLE_EQ(c.waveSize->number, 2.0);
            EXPECT_EQ(c.phase->integer, 45);
            EXPECT_EQ(c.damping->integer, 25);
            EXPECT_DOUBLE_EQ(c.offset->number, -1.25);
            for (ToolkitControl* field : channelFields(c)) EXPECT_FALSE(field->ghosted) << field->label;
            panel.confirm();
        });
        testing_support::PendulonSettings s = h.saved();
        EXPECT_EQ(s.enable, bit(0) | bit(kBank));
        EXPECT_EQ(s.replace, bankReplaces ? bit(kBank) : 0u);
        EXPECT_EQ(fieldsOf(s.channels[kBank]), fieldsOf(copied));
    }
}

// The new instance starts on channel 0, disabled, with no replace bit. Confirming alone sets the
// bit, so enabling the channel later shows Additive as 0; after closing without confirming it
// shows 1.
TEST(PendulonPanel, ConfirmingOnADisabledChannelMakesItReplace) {
    for (bool confirm : {true, false}) {
        PendulonPanelHarness h;
        h.openPanel([&](ToolkitPanel& panel, const PendulonControls&) {
            if (confirm) panel.confirm();
        });
        EXPECT_EQ(h.saved().replace, confirm ? bit(0) : 0u);
        h.openPanel([&](ToolkitPanel&, const PendulonControls& c) {
            ASSERT_TRUE(c.enable->press());
            EXPECT_EQ(c.additive->integer, confirm ? 0 : 1) << "enabled after confirming";
        });
    }
}

TEST(PendulonPanel, PanelClosedWithoutConfirmingChangesNothing) {
    // The confirmed run is the counter-check: it proves that the same edits do change the saved
    // lines, so equality in the other run means something.
    for (bool confirm : {false, true}) {
        PendulonPanelHarness h;
        h.instance.load(pendulonBlock(bit(1), 0, 0.5, 3, {{1, {2, 3, 0.5, 0.1, 0.25}}, {2, {0.5, 1, 0, 0, 0}}}));
        const std::vector<std::string> before = h.instance.save();
        h.openPanel([&](ToolkitPanel& panel, const PendulonControls& c) {
            ASSERT_TRUE(c.copy->press());
            ASSERT_TRUE(c.channel->choose(2));
            // Channel 2 has to be enabled first, since its fields are ghosted and would take no
            // input.
            ASSERT_TRUE(c.enable->press());
            ASSERT_TRUE(c.cycleTime->enter(3));
            ASSERT_TRUE(c.waveSize->enter(5));
            ASSERT_TRUE(c.offset->enter(1));
            ASSERT_TRUE(c.phase->enter(90));
            ASSERT_TRUE(c.damping->enter(20));
            ASSERT_TRUE(c.additive->press());
            ASSERT_TRUE(c.startFrame->enter(10));
            ASSERT_TRUE(c.endFrame->enter(90));
            ASSERT_TRUE(c.channel->choose(6));
            ASSERT_TRUE(c.paste->press());
            if (confirm) panel.confirm();
        });
        if (confirm) EXPECT_NE(h.instance.save(), before);
        else EXPECT_EQ(h.instance.save(), before);
    }
}

// Two barriers are tested. First the toolkit refuses the entry; then it passes input on and the
// module itself has to drop it and put back its own values, 1 / 2 = 0.5 for the cycle time.
TEST(PendulonPanel, GhostedFieldsChangeNothing) {
    const Wave wave{2, 3, 0.5, 0.1, 0.25};
    PendulonPanelHarness h;
    h.instance.load(pendulonBlock(0, 0, 0, 2, {{0, wave}}));
    h.openPanel([](ToolkitPanel&, const PendulonControls& c) {
        EXPECT_FALSE(c.cycleTime->enter(5)) << "the toolkit takes no input on a ghosted field";
    });
    // A host that still hands the user's input on to ghosted fields.
    h.module.host.panels.ghostedTakeInput = true;
    h.openPanel([](ToolkitPanel& panel, const PendulonControls& c) {
        ASSERT_TRUE(c.cycleTime->enter(5));
        ASSERT_TRUE(c.waveSize->enter(7));
        ASSERT_TRUE(c.offset->enter(2));
        ASSERT_TRUE(c.phase->enter(90));
        ASSERT_TRUE(c.damping->enter(40));
        ASSERT_TRUE(c.additive->press());
        EXPECT_DOUBLE_EQ(c.cycleTime->number, 0.5) << "the field shows the instance again";
        EXPECT_EQ(c.additive->integer, 0);
        panel.confirm();
    });
    testing_support::PendulonSettings s = h.saved();
    // The replace mask is not compared, as confirming on a disabled channel sets its bit.
    EXPECT_EQ(fieldsOf(s.channels[0]), fieldsOf(wave));
    EXPECT_EQ(s.enable, 0u);
}

TEST(PendulonPanel, ControlsArePlacedByTheirRules) {
    PendulonPanelHarness h;
    h.openPanel([](ToolkitPanel& panel, const PendulonControls& c) {
        EXPECT_EQ(panel.title, "Harmonic Pendulon - Animation Control  Version 1.0");
        EXPECT_EQ(panel.openFlags, 5);
        EXPECT_EQ(panel.controls.size(), 13u);
        EXPECT_EQ(c.phase->label, "Phase ( \xB0 ) ");
        EXPECT_EQ(c.enable->x, c.channel->x + c.channel->width + c.channel->labelWidth);
        EXPECT_EQ(c.additive->x, c.enable->x + c.enable->width + c.channel->labelWidth);
        EXPECT_EQ(c.additive->y, c.channel->y);
        int fieldEdge = c.damping->x + c.damping->labelWidth;
        // Null for the first field, which starts level with the canvas; each later field starts
        // where the one above ends.
        const ToolkitControl* above = nullptr;
        for (ToolkitControl* field : {c.cycleTime, c.waveSize, c.offset, c.phase, c.damping}) {
            EXPECT_EQ(field->x + field->labelWidth, fieldEdge) << field->label;
            EXPECT_EQ(field->y, above ? above->y + above->height : c.canvas->y) << field->label;
            above = field;
        }
        EXPECT_EQ(c.damping->x, c.canvas->x + c.canvas->width);
        EXPECT_EQ(c.startFrame->y, c.canvas->y + c.canvas->height);
        EXPECT_EQ(c.endFrame->x, c.startFrame->x + c.startFrame->width);
        EXPECT_EQ(c.copy->x, c.canvas->x + c.canvas->width - c.copy->labelWidth);
        EXPECT_EQ(c.copy->y, c.endFrame->y);
        EXPECT_EQ(c.paste->x, c.copy->x + c.copy->width);
        EXPECT_EQ(c.copy->width, c.damping->labelWidth);
        // The panel is made shorter by the Paste button's height.
        ASSERT_TRUE(panel.heightSet.has_value());
        std::optional<int> set = panel.heightSet;
        // Cleared for the reading of height(), so that the panel's own height is compared, then
        // put back as the panel is still open.
        panel.heightSet.reset();
        EXPECT_EQ(*set, panel.height() - c.paste->height);
        panel.heightSet = set;
    });
}

TEST(PendulonPanel, PictureShowsThePanelWithItsPreview) {
    PendulonPanelHarness h;
    h.instance.load(pendulonBlock(bit(0), 0, 0, 2, {{0, {1, 1, 0, 0.3, 0}}}));
    std::filesystem::path file = testing_support::processTempPath("pendulon-panel-test.png");
    h.openPanel([&](ToolkitPanel& panel, const PendulonControls& c) {
        plughost::Image picture = plughost::renderPanel(panel);
        EXPECT_EQ(picture.width, panel.width());
        // The picture has a title bar above the panel, which is why picture rows are shifted by
        // kPictureTitleHeight before they are compared with the canvas area.
        EXPECT_GT(picture.height, panel.height());
        // The preview's colour appears inside the canvas, and only there.
        plughost::Box area = c.canvas->area();
        int inside = 0, outside = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (!(plughost::rgbAt(picture, x, y) == plughost::kPictureDetail)) continue;
                int panelY = y - plughost::kPictureTitleHeight;
                bool inArea = x >= area.x && x < area.x + area.width && panelY >= area.y &&
                              panelY < area.y + area.height;
                ++(inArea ? inside : outside);
            }
        }
        EXPECT_EQ(outside, 0);
        EXPECT_GT(inside, 600) << "frame, ticks, labels and wave";
        std::string error;
        EXPECT_TRUE(plughost::writePNGFile(file.string(), plughost::scaledImage(picture, 2), error)) << error;
    });
    std::ifstream in(file, std::ios::binary);
    // Zeroed, so a missing or short file fails the comparison instead of comparing stray bytes.
    char signature[8] = {};
    in.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    in.close();
    std::filesystem::remove(file);
}
