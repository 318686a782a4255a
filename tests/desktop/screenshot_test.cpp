/*
 * Builds small scenes in code, renders them offscreen and judges the result by reading single
 * pixels, or by how many text images the renderer keeps. Scenes are laid out in design units, 1080
 * × 1920 with the origin in the middle and y upwards, so each probe converts a design point to a
 * pixel of the shot before reading its colour. Screenshot tests go through a Screenshotter; the
 * cache tests drive a Renderer directly over a small surface. Tests that need real glyphs skip
 * themselves when no usable font is found.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "desktop/Screenshot.h"
#include "toolkit/Components.h"
#include "toolkit/DrawList.h"
#include "toolkit/Scene.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(SDL_Surface& s, int x, int y) {
    // The pitch is in bytes and may exceed the width times four, so the row is found in bytes
    // before the cast. The surface must have 32-bit pixels, and x and y must lie inside it, as
    // nothing checks them.
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
    Uint8 r, g, b;
    SDL_GetRGB(row[x], s.format, &r, &g, &b);
    return {r, g, b};
}

// Hue in degrees and saturation 0..1.
void HueOf(Rgb c, float& hue, float& saturation) {
    float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
    float hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    // Black has no largest channel to divide by and counts as unsaturated.
    saturation = hi > 0 ? d / hi : 0;
    // A grey has no hue and reports 0, the same as pure red, so a caller looking for red needs the
    // saturation as well.
    if (d <= 0) {
        hue = 0;
    } else if (hi == r) {
        // Adding 6 before the remainder keeps reds that lean to blue positive: r 1, g 0.2, b 0.5
        // gives -0.375, then 5.625, then 337.5 degrees.
        hue = 60 * std::fmod((g - b) / d + 6, 6.0f);
    } else if (hi == g) {
        hue = 60 * ((b - r) / d + 2);
    } else {
        hue = 60 * ((r - g) / d + 4);
    }
}

float HueDistance(float a, float b) {
    // Hues lie on a circle, so the shorter way round counts: 350 and 0 are 10 apart, not 350. Both
    // inputs must be within 0 to 360.
    float d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// A canvas as the game lays it out: design units scaled by 0.01 into the world.
tk::Node& MakeCanvas(tk::Scene& scene, bool background = false) {
    auto& canvas = scene.Root().AddChild("Canvas");
    canvas.localScale = {0.01f, 0.01f, 1};
    if (background) {
        auto& bg = canvas.AddChild("bg");
        bg.size = {1080, 1920};
        bg.AddComponent<tk::Image>().sprite = "ui/bg";
    }
    return canvas;
}

// Children draw in the order they are added, so a later image covers an earlier one where they
// overlap. An empty sprite name gives a plain rectangle in the image's colour. The returned image
// belongs to the scene.
tk::Image& AddImage(tk::Node& parent, const std::string& sprite, tk::Vec2 pos, tk::Vec2 size) {
    auto& node = parent.AddChild(sprite);
    node.SetAnchoredPosition(pos);
    node.size = size;
    auto& image = node.AddComponent<tk::Image>();
    image.sprite = sprite;
    return image;
}

// Design point → pixel of a 540 × 960 shot (half the design size).
int Px(float x) { return static_cast<int>(270 + x / 2); }
// Design y grows upwards and pixel rows grow downwards, hence the minus: y -300 is row 630.
int Py(float y) { return static_cast<int>(480 - y / 2); }

TEST(Screenshot, EachTileCentreShowsItsColourFamily) {
    struct Case {
        const char* sprite;
        float hue;
    } cases[] = {
        {"Image/star/kuai_05", 0},    // red
        {"Image/star/kuai_01", 130},  // green
        {"Image/star/kuai_02", 50},   // yellow
        {"Image/star/kuai_03", 330},  // the blue star, drawn pink
        {"Image/star/kuai_04", 260},  // purple
    };
    tk::Scene scene;
    auto& board = MakeCanvas(scene, true).AddChild("board");
    // Centres are 102 units apart for tiles 100 wide, from -204 to 204, which leaves a gap of 2
    // units, or one pixel, between neighbours.
    for (int i = 0; i < 5; ++i) AddImage(board, cases[i].sprite, {102.0f * i - 204, 0}, {100, 100});

    desktop::Screenshotter shooter({540, 960, {}});
    ASSERT_TRUE(shooter.Ready());
    SDL_Surface* shot = shooter.Render(scene);
    ASSERT_NE(shot, nullptr);
    for (int i = 0; i < 5; ++i) {
        float hue, saturation;
        HueOf(PixelAt(*shot, Px(102.0f * i - 204), Py(0)), hue, saturation);
        SCOPED_TRACE(cases[i].sprite);
        // Checked along with the hue because a grey pixel would report hue 0 and pass for the red
        // tile.
        EXPECT_GT(saturation, 0.12f);
        EXPECT_LT(HueDistance(hue, cases[i].hue), 22.0f) << "hue " << hue;
    }
    // The background around the tiles is night sky, not a flat fill.
    Rgb top = PixelAt(*shot, 270, 20), bottom = PixelAt(*shot, 270, 940);
    EXPECT_NE(top.b, bottom.b);
    // The three channels together stay under 360, so on average each is below 120 of 255.
    EXPECT_LT(top.r + top.g + top.b, 3 * 120);

    auto path = std::filesystem::temp_directory_path() / "glintpop_screenshot_test.png";
    ASSERT_TRUE(shooter.Save(scene, path.string()));
    // A shot of one flat colour would compress to far less than this, so the size shows that a
    // real picture was written.
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    std::filesystem::remove(path);
}

TEST(Screenshot, FillsLayersAndBarsLandWhereTheyShould) {
    tk::Scene scene;
    auto& canvas = MakeCanvas(scene);
    // A plain white bar filled to its middle from the left.
    auto& bar = AddImage(canvas, "", {0, 400}, {800, 60});
    // The bar spans x -400 to 400, so half of it filled from the left ends at 0; the probes at
    // -200 and 200 fall on either side.
    bar.fillMethod = tk::FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    // A red square lifted above a later green one.
    auto& low = AddImage(canvas, "", {0, -200}, {200, 200});
    low.color = tk::Color::Rgb(255, 0, 0);
    // Without its own sorting order the red square would be covered by the green one added after
    // it at the same place.
    auto& lift = low.GetNode().AddComponent<tk::Canvas>();
    lift.overrideSorting = true;
    lift.sortingOrder = 2;
    AddImage(canvas, "", {0, -200}, {200, 200}).color = tk::Color::Rgb(0, 255, 0);
    // A countdown ring a quarter full: clockwise from twelve o'clock.
    auto& ring = AddImage(canvas, "", {-300, 200}, {200, 200});
    ring.fillMethod = tk::FillMethod::Radial360;
    // A quarter clockwise from the top is the upper right quadrant. The probes lie 60 above the
    // centre, one 40 to its right and one 40 to its left.
    ring.fillAmount = 0.25f;
    // A square turned by 45 degrees: a diamond.
    auto& diamond = AddImage(canvas, "", {300, 200}, {200, 200});
    diamond.color = tk::Color::Rgb(0, 0, 255);
    // Turned, the square reaches about 141 units from its centre along each axis, and a point is
    // inside while its two offsets add up to less than that. The tip probe is 130 up, outside the
    // unturned square; the corner probe is 90 + 90 = 180 away, inside the unturned square only.
    diamond.GetNode().rotationZ = 45;

    // A wide output: the design sits in the middle with bars either side.
    desktop::Screenshotter shooter({1080, 960, {}});
    SDL_Surface* shot = shooter.Render(scene);
    ASSERT_NE(shot, nullptr);
    // The height limits the scale to one half, so the design takes 540 of the 1080 columns, from
    // 270 to 810. Its centre is column 540, which is why Px does not fit here, and column 10 lies
    // in the left bar.
    auto at = [&](float x, float y) { return PixelAt(*shot, static_cast<int>(540 + x / 2), static_cast<int>(480 - y / 2)); };
    Rgb filled = at(-200, 400), empty = at(200, 400), square = at(0, -200), side = PixelAt(*shot, 10, 480);
    EXPECT_GT(filled.r + filled.g + filled.b, 3 * 240);
    EXPECT_LT(empty.r + empty.g + empty.b, 3 * 30);
    EXPECT_GT(square.r, 240);
    EXPECT_LT(square.g, 20);
    EXPECT_LT(side.r + side.g + side.b, 3 * 30);
    Rgb ringFilled = at(-260, 260), ringEmpty = at(-340, 260);
    EXPECT_GT(ringFilled.r + ringFilled.g + ringFilled.b, 3 * 240);
    EXPECT_LT(ringEmpty.r + ringEmpty.g + ringEmpty.b, 3 * 30);
    Rgb diamondTip = at(300, 330), squareCorner = at(390, 290);  // inside the diamond; a corner it turned away from
    EXPECT_GT(diamondTip.b, 240);
    EXPECT_LT(squareCorner.b, 60);
}

TEST(Screenshot, RendersWithoutAnyFontAndMeasuresByEstimate) {
    auto notAFont = std::filesystem::temp_directory_path() / "glintpop_not_a_font.ttf";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the renderer tries to open it as a font.
    std::ofstream(notAFont) << "this is not a font";
    tk::Scene scene;
    auto& canvas = MakeCanvas(scene);
    auto& label = canvas.AddChild("label");
    label.size = {600, 100};
    auto& text = label.AddComponent<tk::Text>();
    text.text = "没有字体 <color=red>也不会</color> 崩溃";
    text.hasOutline = true;
    AddImage(canvas, "Image/star/kuai_05", {0, -300}, {100, 100});

    desktop::ScreenshotOptions options{540, 960, notAFont.string(), false};
    desktop::Screenshotter shooter(options);
    ASSERT_TRUE(shooter.Ready());
    EXPECT_FALSE(shooter.GetRenderer()->Fonts().Available());
    SDL_Surface* shot = shooter.Render(scene);
    ASSERT_NE(shot, nullptr);
    float hue, saturation;
    HueOf(PixelAt(*shot, Px(0), Py(-300)), hue, saturation);
    // Sprites must still be drawn when text has no font to draw with.
    EXPECT_LT(HueDistance(hue, 0), 22.0f);
    EXPECT_GT(text.PreferredWidth(), 0);
    std::filesystem::remove(notAFont);
}

TEST(Screenshot, TextUsesTheFontMetricsAndItsColours) {
    tk::Scene scene;
    auto& canvas = MakeCanvas(scene);
    auto& label = canvas.AddChild("label");
    label.size = {1000, 200};
    auto& text = label.AddComponent<tk::Text>();
    text.text = "<color=#00FF00>绿绿绿</color>";
    text.fontSize = 160;
    desktop::Screenshotter shooter({540, 960, {}});
    if (!shooter.GetRenderer()->Fonts().Available()) GTEST_SKIP() << "no CJK font installed";
    // Only the three glyphs count, about 480 units; measuring the colour tag as text would go far
    // past the margin.
    EXPECT_NEAR(text.PreferredWidth(), 3 * 160, 30);  // CJK glyphs are one em wide
    SDL_Surface* shot = shooter.Render(scene);
    int green = 0;
    // The label is centred on row 480 and its glyphs are about 80 pixels high, so these 100 rows
    // hold the whole line.
    for (int x = 0; x < 540; ++x) {
        for (int y = 430; y < 530; ++y) {
            Rgb c = PixelAt(*shot, x, y);
            // The narrow limits leave out the blended pixels at the glyph edges and would reject
            // text drawn in the default white.
            if (c.g > 200 && c.r < 80 && c.b < 80) ++green;
        }
    }
    EXPECT_GT(green, 500);
}

// A text's own alpha shows once, however it comes and goes: the image is made opaque and
// the drawing applies the alpha (made with it, a text at half would show at a quarter, and
// one fading in would keep its first reading's).
TEST(Screenshot, ATextsOwnAlphaIsAppliedOnce) {
    tk::Scene scene;
    auto& canvas = MakeCanvas(scene);
    auto& label = canvas.AddChild("label");
    label.size = {1000, 300};
    auto& text = label.AddComponent<tk::Text>();
    text.text = "一一一";
    text.fontSize = 240;
    desktop::Screenshotter shooter({540, 960, {}});
    if (!shooter.GetRenderer()->Fonts().Available()) GTEST_SKIP() << "no CJK font installed";
    // The same shooter renders every time, so an image cached at one alpha is still there at the
    // next; starting from 0 would expose an alpha baked into it.
    auto brightest = [&] {
        SDL_Surface* shot = shooter.Render(scene);
        int red = 0;
        for (int x = 0; x < 540; ++x) {
            for (int y = 380; y < 580; ++y) red = std::max(red, PixelAt(*shot, x, y).r);
        }
        return red;
    };
    text.color.a = 0;
    const int bar = brightest();  // nothing drawn: the bar colour
    text.color.a = 0.5f;
    // With a bar colour of 20 the right value is about 137; alpha applied twice would give about
    // 79.
    EXPECT_NEAR(brightest(), (255 + bar) / 2, 4);
    text.color.a = 1;
    EXPECT_EQ(brightest(), 255);
}

// A renderer drawing into a small surface of its own, as a window's software renderer does.
struct SurfaceRenderer {
    // Members are initialised in the order they are declared, each from the one before, so a
    // failure leaves the later ones null. Tests therefore check the renderer before using it.
    explicit SurfaceRenderer(const desktop::Renderer::Options& options = {})
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdl(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr),
          renderer(sdl ? std::make_unique<desktop::Renderer>(*sdl, options) : nullptr) {}
    ~SurfaceRenderer() {
        // The renderer refers to the SDL renderer and has to go first; left to the members' own
        // destruction it would outlive it. The surface is freed last, after everything that draws
        // into it.
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
    }
    desktop::SurfacePtr surface;
    SDL_Renderer* sdl;
    std::unique_ptr<desktop::Renderer> renderer;
};

TEST(Renderer, TextCacheStaysWithinItsBound) {
    tk::Scene scene;
    auto& canvas = MakeCanvas(scene);
    // Rows 120 apart run from y 800 down to -520, all inside the design, so all twelve different
    // texts are drawn in each frame.
    for (int i = 0; i < 12; ++i) {
        auto& node = canvas.AddChild("t");
        node.SetAnchoredPosition({0, 800.0f - 120 * i});
        node.size = {600, 100};
        node.AddComponent<tk::Text>().text = "第 " + std::to_string(i) + " 关";
    }
    desktop::Renderer::Options options;
    options.textCacheSize = 5;
    SurfaceRenderer drawing(options);
    ASSERT_NE(drawing.renderer, nullptr);
    desktop::Renderer& renderer = *drawing.renderer;
    if (!renderer.Fonts().Available()) GTEST_SKIP() << "no CJK font installed";
    renderer.Draw(tk::BuildDrawList(scene));
    // The second frame starts with a full cache and needs more texts than it can hold, so room has
    // to be made without the count leaving the bound.
    renderer.Draw(tk::BuildDrawList(scene));
    EXPECT_EQ(renderer.CachedTexts(), 5u);
}

// Texts are one image when they draw alike: whatever changes the pixels makes another, a
// colour within one byte level or a place in the rectangle does not.
TEST(Renderer, TextCacheTellsTextsApartByWhatTheyDraw) {
    tk::Scene scene;
    auto& canvas = MakeCanvas(scene);
    auto& node = canvas.AddChild("t");
    node.size = {600, 100};
    auto& text = node.AddComponent<tk::Text>();
    text.text = "余额 12.34 元";
    SurfaceRenderer drawing;
    ASSERT_NE(drawing.renderer, nullptr);
    desktop::Renderer& renderer = *drawing.renderer;
    if (!renderer.Fonts().Available()) GTEST_SKIP() << "no CJK font installed";
    // Changes add up and are not undone, so the order matters: the outline is switched on before
    // its width and colour, which would otherwise change no pixels. The small change of red gives
    // 254.6, which rounds to the same byte, 255.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool newImage;
    } steps[] = {
        {"nothing", [] {}, false},
        {"red within a byte level", [&] { text.color.r = 1 - 0.4f / 255; }, false},
        {"green", [&] { text.color.g = 0.5f; }, true},
        {"bold", [&] { text.bold = true; }, true},
        {"an outline", [&] { text.hasOutline = true; }, true},
        {"the outline's width", [&] { text.outlineWidth = 12; }, true},
        {"the outline's colour", [&] { text.outlineColor = tk::Color::Rgb(200, 0, 0); }, true},
        {"alignment", [&] { text.align = tk::TextAlign::Left; }, true},
        {"wrapping", [&] { text.wrap = true; }, true},
        {"font size", [&] { text.fontSize = 50; }, true},
        {"the text", [&] { text.text = "余额 12.35 元"; }, true},
        {"vertical alignment", [&] { text.verticalAlign = tk::TextVerticalAlign::Top; }, false},
    };
    renderer.Draw(tk::BuildDrawList(scene));
    std::size_t images = renderer.CachedTexts();
    ASSERT_EQ(images, 1u);
    for (auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        renderer.Draw(tk::BuildDrawList(scene));
        // Earlier images stay cached, so the expected count only grows: one from the first draw
        // and nine from the steps marked as new make ten.
        images += step.newImage ? 1 : 0;
        EXPECT_EQ(renderer.CachedTexts(), images);
    }
}

}  // namespace
