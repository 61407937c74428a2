// Background painting: the clamps, the flat title band and the tiling of the
// background image, compared pixel for pixel with the fills and copies each
// case should come down to.
#include <gtest/gtest.h>

#include <vector>

#include "grain/controls/plugin_panel.h"
#include "grain/images/panel_image.h"
#include "grain/window/drawing/background_paint.h"
#include "grain/window/drawing/image_realization.h"
#include "grain/window/drawing/panel_colour_set.h"
#include "tests/grain/window/drawing_canvas.h"

namespace {

// Paints panel backgrounds into a memory canvas and compares the result with an independent model
// of it. PaintedPanel ties a panel to a canvas of its size, lets paintBackground draw there, and
// then replays a list of fills and copies on a plain pixel array to find differences. A smaller
// panel over a 4 x 3 letter image shows the tiling as text pictures. The last tests follow the
// image's bitmap and memory context from the first paint, which creates them, through reuse and
// release to destruction.
constexpr PanelColour kBlank{1, 2, 3};
constexpr PanelColour kFlat{98, 98, 98};

// Image pixel (x, y) has a colour of its own: red and green the low bytes of
// x and y, blue 200 plus their high bits.
PanelColour imageColour(int x, int y) { return {uint8_t(x), uint8_t(y), uint8_t(200 + (x >> 8) + 2 * (y >> 8))}; }

// The caller owns the image and has to pass it to destroyPanelImage.
PanelImage* codedImage(uint16_t width, uint16_t height) {
    PanelImage* image = createPanelImage(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The distance between rows comes from panelImageRowBytes, not from 3 * width, so any
            // padding at the row ends is stepped over.
            uint8_t* p = image->rows + panelImageRowBytes(width) * y + x * 3;
            const PanelColour c = imageColour(x, y);
            // Pixels are stored blue first, the reverse of the order in PanelColour.
            p[0] = c.blue, p[1] = c.green, p[2] = c.red;
        }
    return image;
}

// What a case should do: flat fills and copies of image rectangles, in order.
struct Step {
    bool fill;
    int x, y, w, h;  // the window rectangle
    // May be negative: the part of the copy that falls outside the image then paints nothing.
    int sx, sy;      // for a copy: where in the image it starts
};
// Takes edges, with right and bottom exclusive, while copy takes a width and height: fill(10, 5,
// 30, 19) is 20 wide and 14 high.
Step fill(int l, int t, int r, int b) { return {true, l, t, r - l, b - t, 0, 0}; }
Step copy(int x, int y, int w, int h, int sx, int sy) { return {false, x, y, w, h, sx, sy}; }

struct PanelShape {
    uint16_t width, height;
    // Nonzero gives a flat band above row 19 and an image whose first row lands on row 29; with 0
    // there is no band and the image starts on row 2.
    int16_t titleBand;
    uint16_t imageWidth, imageHeight;  // 0: no background image
};
// The image is narrower than the 362 columns painted, so a second tile supplies columns 360 and
// 361.
constexpr PanelShape kFilterPanel{363, 443, 1, 360, 413};
constexpr PanelShape kAboutPanel{324, 275, 0, 320, 275};
constexpr PanelShape kPlainFilterPanel{363, 443, 1, 0, 0};

// A panel of that shape drawing into a canvas of its size.
class PaintedPanel {
public:
    explicit PaintedPanel(const PanelShape& shape) : canvas(shape.width, shape.height, kBlank) {
        panel.width = shape.width;
        panel.height = shape.height;
        panel.titleBand = shape.titleBand;
        panel.windowContext = canvas.dc();
        panel.colours = createPanelColourSet();
        // Without an image size the pointer stays null from the panel's value initialization.
        if (shape.imageWidth) panel.backgroundImage = codedImage(shape.imageWidth, shape.imageHeight);
    }
    ~PaintedPanel() {
        // Runs before the canvas member is destroyed, so the device context is still there. The
        // pointer is null for a shape without an image, so destroyPanelImage has to accept null.
        destroyPanelImage(panel.backgroundImage);
        deletePanelColourSet(panel.colours);
    }
    // Where what was painted differs from what the steps paint, as text.
    std::string differences(const std::vector<Step>& steps) const {
        std::vector<PanelColour> expected(size_t(canvas.width()) * canvas.height(), kBlank);
        const PanelImage* image = panel.backgroundImage;
        // Later steps overwrite earlier ones, which is how an image copy lies over the band's
        // fill. Steps are not clamped here and must stay inside the canvas: a column past the
        // right edge would land in the next row.
        for (const Step& s : steps)
            for (int y = s.y; y < s.y + s.h; ++y)
                for (int x = s.x; x < s.x + s.w; ++x) {
                    // With copy(0, 19, 360, 422, 0, -10) row 19 maps to image row -10 and is
                    // skipped; row 29 is the first to take image pixels.
                    const int ix = s.sx + x - s.x, iy = s.sy + y - s.y;
                    if (s.fill) expected[y * canvas.width() + x] = kFlat;
                    else if (ix >= 0 && iy >= 0 && ix < image->width && iy < image->height)
                        expected[y * canvas.width() + x] = imageColour(ix, iy);
                }
        std::string found;
        // Counts all differing pixels but lists the coordinates of the first five only, to keep a
        // failure readable.
        int count = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (!sameColour(canvas.pixel(x, y), expected[y * canvas.width() + x]) && ++count <= 5)
                    found += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return count ? std::to_string(count) + " pixels differ, first at" + found : "";
    }

    DrawingCanvas canvas;
    PluginPanel panel{};
};

struct PaintCase {
    const char* name;
    PanelShape shape;
    // The part as handed to paintBackground, before any clamping.
    int left, top, right, bottom;
    std::vector<Step> steps;
};

// The right edge is clamped to width - 1; a fill stops at height - 1 and a copy one row earlier,
// at height - 2. A part that begins above row 19 is filled flat over its whole clamped area first,
// so rows 19 to 28 stay flat where the image has not begun. A part that begins lower gets no fill.
TEST(PaintBackground, ClampsBandAndTiles) {
    const PaintCase cases[] = {
        {"whole filter panel",
         kFilterPanel,
         0,
         0,
         363,
         443,
         {fill(0, 0, 362, 442), copy(0, 19, 360, 422, 0, -10), copy(360, 19, 2, 422, 0, -10)}},
        {"lower right corner",
         kFilterPanel,
         300,
         400,
         400,
         500,
         {copy(300, 400, 60, 41, 300, 371), copy(360, 400, 2, 41, 0, 371)}},
        {"beyond the top left", kFilterPanel, -5, -5, 20, 10, {fill(0, 0, 20, 10)}},
        {"band only, ending on its last row", kFilterPanel, 10, 5, 30, 19, {fill(10, 5, 30, 19)}},
        {"band and image below", kFilterPanel, 10, 15, 30, 40, {fill(10, 15, 30, 40), copy(10, 19, 20, 21, 10, -10)}},
        {"last image row", kFilterPanel, 0, 440, 10, 443, {copy(0, 440, 10, 1, 0, 411)}},
        {"only the frame's rows", kFilterPanel, 0, 441, 10, 443, {}},
        {"empty after the clamp", kFilterPanel, 362, 0, 400, 10, {}},
        {"right before left", kFilterPanel, 30, 0, 20, 10, {}},
        {"whole about panel", kAboutPanel, 0, 0, 324, 275, {copy(0, 0, 320, 273, 0, -2), copy(320, 0, 3, 273, 0, -2)}},
        {"no background image", kPlainFilterPanel, 0, 0, 363, 443, {fill(0, 0, 362, 442)}},
    };
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new panel and canvas for each case, so no pixels carry over.
        PaintedPanel painted(c.shape);
        paintBackground(painted.panel, c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(painted.differences(c.steps), "");
    }
}

// A 10 x 12 panel without title band over a 4 x 3 image whose pixels are
// the letters a to l: the image starts at row 2 and repeats right and down.
class SmallPanel : public ::testing::Test {
protected:
    // The shape below asks for no image, so nothing is overwritten here; PaintedPanel's destructor
    // frees this one.
    void SetUp() override { painted_.panel.backgroundImage = letterImage(); }
    static PanelImage* letterImage() {
        PanelImage* image = createPanelImage(4, 3);
        for (int i = 0; i < 12; ++i) {
            uint8_t* p = image->rows + panelImageRowBytes(4) * (i / 4) + (i % 4) * 3;
            // Only blue differs, and the legend in picture() relies on it: i = 6 is row 1, column
            // 2, blue 16, letter g.
            p[0] = uint8_t(10 + i), p[1] = 0, p[2] = 0;
        }
        return image;
    }
    Picture picture() const {
        // A '#' in a picture would reveal a flat fill, which a panel without title band should not
        // get.
        Legend legend = {{'.', kBlank}, {'#', kFlat}};
        for (int i = 0; i < 12; ++i) legend.push_back({char('a' + i), {0, 0, uint8_t(10 + i)}});
        return painted_.canvas.picture(legend);
    }
    PaintedPanel painted_{PanelShape{10, 12, 0, 0, 0}};
};

TEST_F(SmallPanel, WholePanelTilesBelowTwoUntouchedRows) {
    // Painting ends before column 9 and row 10, so the last column and the last two rows stay
    // blank as well.
    paintBackground(painted_.panel, 0, 0, 10, 12);
    EXPECT_EQ(picture(), (Picture{
                             "..........",
                             "..........",
                             "abcdabcda.",
                             "efghefghe.",
                             "ijklijkli.",
                             "abcdabcda.",
                             "efghefghe.",
                             "ijklijkli.",
                             "abcdabcda.",
                             "efghefghe.",
                             "..........",
                             "..........",
                         }));
}

TEST_F(SmallPanel, PartCrossingATileCorner) {
    // Column 5 is image column 5 - 4 = 1 and row 3 is image row 3 - 2 = 1, hence the f. Row 5 is
    // image row 3, which wraps to 0 and gives b and c.
    paintBackground(painted_.panel, 5, 3, 7, 6);
    EXPECT_EQ(picture(), (Picture{
                             "..........",
                             "..........",
                             "..........",
                             ".....fg...",
                             ".....jk...",
                             ".....bc...",
                             "..........",
                             "..........",
                             "..........",
                             "..........",
                             "..........",
                             "..........",
                         }));
}

TEST_F(SmallPanel, NothingWithoutAWindowContext) {
    painted_.panel.windowContext = nullptr;
    paintBackground(painted_.panel, 0, 0, 10, 12);
    EXPECT_EQ(picture(), Picture(12, ".........."));
    // The image is not realized either: without a context the paint leaves it alone.
    EXPECT_EQ(painted_.panel.backgroundImage->bitmap, nullptr);
}

TEST_F(SmallPanel, ImageIsRealizedOnceAndReleasedByItsDestroy) {
    PanelImage* image = painted_.panel.backgroundImage;
    paintBackground(painted_.panel, 0, 0, 10, 12);
    void* bitmap = image->bitmap;
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(image->memoryContext, nullptr);
    paintBackground(painted_.panel, 0, 0, 10, 12);
    // The same handle after the second paint means the bitmap was reused, not made again.
    EXPECT_EQ(image->bitmap, bitmap);
    // Destroying the image deletes its memory context: the handle is gone.
    HDC memory = static_cast<HDC>(image->memoryContext);
    destroyPanelImage(image);
    // Keeps PaintedPanel's destructor from destroying the image a second time.
    painted_.panel.backgroundImage = nullptr;
    // GetObjectType answers 0 for a handle that no longer names an object. Both handles were saved
    // beforehand because the image itself is gone.
    EXPECT_EQ(GetObjectType(memory), 0u);
    EXPECT_EQ(GetObjectType(bitmap), 0u);
}

TEST(ImageCopy, CopiesTheTopLeftRectangleAndReleaseKeepsTheRows) {
    DrawingCanvas canvas(8, 6, kBlank);
    PanelImage* image = codedImage(5, 4);
    copyPanelImage(canvas.dc(), image, 2, 1, 3, 2);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_TRUE(sameColour(canvas.pixel(x, y), inside ? imageColour(x - 2, y - 1) : kBlank));
        }
    releasePanelImage(image);
    EXPECT_EQ(image->bitmap, nullptr);
    EXPECT_EQ(image->memoryContext, nullptr);
    // The rows stay: the next copy realizes the image again.
    copyPanelImage(canvas.dc(), image, 0, 4, 5, 2);
    // The copy began at row 4, so canvas row 5 shows image row 1.
    EXPECT_TRUE(sameColour(canvas.pixel(4, 5), imageColour(4, 1)));
    // Realizing again lets go of the bitmap made before.
    HGDIOBJ first = image->bitmap;
    ASSERT_TRUE(realizePanelImage(canvas.dc(), image));
    EXPECT_NE(image->bitmap, nullptr);
    // If the old bitmap survived, repeated realizing would leak one each time.
    EXPECT_EQ(GetObjectType(first), 0u);
    destroyPanelImage(image);
}

}  // namespace
