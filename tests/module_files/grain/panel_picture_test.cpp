// The default filter panel as the user first sees it, held to a committed
// picture: the frame, the title image, the background, the separators and
// the button faces. The captions' insides are left out (they are the font's
// rendering), and so are the labels and the numeric fields.
#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "plughost/images/image_files.h"
#include "plughost/scripted_user/scripted_user.h"
#include "tests/support/filter_module.h"

namespace {

struct Area {
    int left, top, right, bottom;  // inclusive
    bool holds(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
};

// Compared: the title with the top separator and the background under it,
// the background above the bottom separator down to the frame's bottom,
// strips of background with the frame's side columns, and the faces of the
// two check boxes and of the five choices.
constexpr Area kCompared[] = {
    {0, 0, 362, 47},      {0, 400, 362, 442}, {0, 0, 40, 442}, {340, 0, 362, 442}, {284, 181, 305, 198},  // ANIMATE
    {228, 322, 249, 339},                                                                                 // CLIP
    {284, 50, 305, 139},  // the choices of APPLY, 18 rows apart
};
// Left out: the caption inside each captioned face (Continue, Load, Save,
// Cancel), keeping the face's outline, bevels and the fill rows round it.
constexpr Area kCaptions[] = {
    {23, 424, 116, 433},
    {253, 424, 266, 433},
    {274, 424, 287, 433},
    {301, 424, 349, 433},
};

bool compared(int x, int y) {
    for (const Area& caption : kCaptions)
        if (caption.holds(x, y)) return false;
    for (const Area& area : kCompared)
        if (area.holds(x, y)) return true;
    return false;
}

uint32_t expectedAt(const plughost::Image& image, int x, int y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * image.channels];
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
}

TEST(GrainPanelPicture, TheDefaultPanelMatchesItsPicture) {
    testing_support::FilterModule module;
    ASSERT_NE(module.host.mainWindow.handle(), nullptr) << "run under tools/wine-run with WINE_RUN_SCREEN";
    ActivateFunc activate = module.file.findServer("ImageFilterInterface", "Speckora");
    ASSERT_NE(activate, nullptr);
    plughost::WindowPicture shot;
    {
        plughost::ScriptedUser user({plughost::captureInto(shot), plughost::pressContinue()});
        ASSERT_EQ(activate(2, plughost::hostGlobalLookup, module.instance, nullptr), 0);
    }
    plughost::Image expected;
    std::string error;
    ASSERT_TRUE(plughost::readImage(GRAIN_FIXTURE_DIR "/default_panel.png", 4, expected, error)) << error;
    ASSERT_EQ(shot.width, 363);
    ASSERT_EQ(shot.height, 443);
    ASSERT_EQ(expected.width, shot.width);
    ASSERT_EQ(expected.height, shot.height);

    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (!compared(x, y) || shot.at(x, y) == expectedAt(expected, x, y)) continue;
            if (differing++ < 10)
                first << " (" << x << ", " << y << ") " << std::hex << shot.at(x, y) << " for "
                      << expectedAt(expected, x, y) << std::dec;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels unlike the picture, the first:" << first.str();
}

}  // namespace
