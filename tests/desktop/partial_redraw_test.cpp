// Redrawing only what changed must leave exactly the pixels a full redraw would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "desktop/Renderer.h"
#include "desktop/TextImage.h"
#include "toolkit/Components.h"
#include "toolkit/DrawList.h"
#include "toolkit/Scene.h"

namespace {

// A software renderer on a window-like surface that keeps its pixels between frames.
struct Target {
    desktop::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888)};
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface.get());
    std::unique_ptr<desktop::Renderer> renderer = std::make_unique<desktop::Renderer>(*sdl, Options(*surface));
    static desktop::Renderer::Options Options(SDL_Surface& drawnInto) {
        desktop::Renderer::Options options;
        options.target = &drawnInto;
        return options;
    }
    ~Target() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
    }
};

// The first differing pixel, or empty when the two surfaces match.
std::string FirstDifference(SDL_Surface& a, SDL_Surface& b) {
    for (int y = 0; y < a.h; ++y) {
        const auto* ra = static_cast<const Uint8*>(a.pixels) + y * a.pitch;
        const auto* rb = static_cast<const Uint8*>(b.pixels) + y * b.pitch;
        if (std::memcmp(ra, rb, static_cast<std::size_t>(a.w) * 4) == 0) continue;
        for (int x = 0; x < a.w; ++x) {
            if (std::memcmp(ra + x * 4, rb + x * 4, 4) != 0) return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return {};
}

// Two renderers over the same frames: one redraws only what changed, the other all of it.
struct Redraws {
    Target incremental, full;
    tk::DrawList shown;
    bool hideCovered = false;  // as the window's loop does, before each partial redraw
    std::size_t hidden = 0;    // the changes it found covered in the last frame
    explicit Redraws(tk::Scene& scene) : shown(tk::BuildDrawList(scene)) { incremental.renderer->Draw(shown); }
    // The scene's next frame drawn both ways; whether the partial redraw drew anything.
    bool Next(tk::Scene& scene) {
        tk::DrawList next = tk::BuildDrawList(scene);
        if (hideCovered) hidden = incremental.renderer->HideCovered(shown, next);
        bool drew = incremental.renderer->DrawChanges(shown, next);
        full.renderer->Draw(next);
        shown = std::move(next);
        return drew;
    }
    std::string Difference() const { return FirstDifference(*incremental.surface, *full.surface); }
};

struct Board {
    tk::Scene scene;
    tk::Node& canvas = scene.Root().AddChild("Canvas");
    tk::Node* pulsing[3] = {};
    tk::Node* mover = nullptr;
    tk::Text* label = nullptr;
    tk::Image* fading = nullptr;

    // A text over the background, under the board's panel and its stars, centred under the
    // first star.
    tk::Text& AddTextUnderTheStars(const std::string& name, tk::Vec2 size, const std::string& text, int fontSize) {
        tk::Node& node = canvas.AddChild(name);
        node.size = size;
        node.localPosition = {-300, -200, 0};
        node.SetAsFirstSibling();
        canvas.Child(1)->SetAsFirstSibling();  // the background
        auto& label = node.AddComponent<tk::Text>();
        label.text = text;
        label.fontSize = fontSize;
        return label;
    }
    // A panel's dimmer over everything so far.
    void AddDimmer() {
        tk::Node& dimmer = canvas.AddChild("dimmer");
        dimmer.size = {1080, 1920};
        dimmer.AddComponent<tk::Image>().color = tk::Color{0, 0, 0, 0.6f};
    }
    tk::Node& AddImage(tk::Node& parent, const std::string& sprite, tk::Vec2 size, tk::Vec2 at) {
        auto& n = parent.AddChild(sprite);
        n.size = size;
        n.localPosition = {at.x, at.y, 0};
        n.AddComponent<tk::Image>().sprite = sprite;
        return n;
    }
    Board() {
        canvas.localScale = {0.01f, 0.01f, 1};
        AddImage(canvas, "ui/bg", {1080, 1920}, {0, 0});
        auto& panel = AddImage(canvas, "ui/panel_dark", {1052, 1052}, {0, -200});
        for (int i = 0; i < 3; ++i) {
            pulsing[i] = &AddImage(panel, "Image/star/kuai_01", {100, 100}, {-300.0f + 230 * i, 100.0f * i});
        }
        mover = &AddImage(panel, "Image/star/kuai_05", {100, 100}, {-400, -400});
        fading = AddImage(canvas, "ui/panel_dark", {360, 96}, {200, 700}).GetComponent<tk::Image>();
        auto& text = canvas.AddChild("label");
        text.size = {400, 80};
        text.localPosition = {0, 800, 0};
        label = &text.AddComponent<tk::Text>();
        label->text = "100";
        label->fontSize = 60;
    }
    void Step(int k) {
        float s = 1 - 0.1f * ((k % 6) / 6.0f);
        for (auto* n : pulsing) n->localScale = {s, s, 1};
        mover->localPosition.x += 37.3f;
        mover->rotationZ = 7.0f * k;
        label->text = std::to_string(100 + 7 * k);
        fading->color.a = 1 - 0.15f * k;
        if (k == 3) AddImage(canvas, "ui/badge", {60, 60}, {-300, 600});
        if (k == 5) pulsing[0]->SetActive(false);
    }
};

TEST(PartialRedraw, MatchesAFullRedrawFrameAfterFrame) {
    Board board;
    Redraws redraws(board.scene);
    for (int k = 1; k <= 7; ++k) {
        board.Step(k);
        EXPECT_TRUE(redraws.Next(board.scene));
        EXPECT_EQ(redraws.Difference(), "") << "frame " << k;
    }
    EXPECT_FALSE(redraws.incremental.renderer->DrawChanges(redraws.shown, redraws.shown));

    // Stretched copies kept between frames draw as the first, uncached frame did.
    Target fresh;
    fresh.renderer->Draw(redraws.shown);
    EXPECT_EQ(FirstDifference(*fresh.surface, *redraws.full.surface), "");
}

TEST(PartialRedraw, SlowMotionIsToldFromFastAndFromOtherChanges) {
    Board board;
    tk::DrawList a = tk::BuildDrawList(board.scene);
    board.pulsing[1]->localScale = {0.995f, 0.995f, 1};
    tk::DrawList b = tk::BuildDrawList(board.scene);
    tk::DrawStep slow = tk::LargestStep(a, b);
    EXPECT_GT(slow.move, 0);
    EXPECT_LT(slow.move, 0.01f);  // world units: a quarter of a design unit
    EXPECT_EQ(slow.tone, 0);
    // Another text is a change without motion; another sprite is not motion at all.
    board.label->text = "other";
    tk::DrawList c = tk::BuildDrawList(board.scene);
    EXPECT_EQ(tk::LargestStep(b, c).move, 0);
    board.mover->GetComponent<tk::Image>()->sprite = "Image/star/kuai_02";
    EXPECT_TRUE(std::isinf(tk::LargestStep(c, tk::BuildDrawList(board.scene)).move));
}

// A round glow turning draws the same pixels whatever its angle: once painted, it is listed
// unturned, so a frame of it turning finds nothing to draw. A star turning is drawn turned.
TEST(PartialRedraw, ATurningRoundGlowIsNotDrawnAgainAndATurningStarIs) {
    Board board;
    Target target;
    tk::Node& glow = board.AddImage(board.canvas, "ui/glow", {800, 800}, {0, 220});
    target.renderer->Draw(tk::BuildDrawList(board.scene));  // paints the art
    auto settled = [&] {
        tk::DrawList list = tk::BuildDrawList(board.scene);
        target.renderer->Settle(list);
        return list;
    };
    tk::DrawList before = settled();
    glow.rotationZ = 33;
    tk::DrawList turned = settled();
    EXPECT_EQ(turned, before);
    EXPECT_FALSE(target.renderer->DrawChanges(before, turned));

    board.mover->rotationZ = 33;
    tk::DrawList starTurned = settled();
    EXPECT_NE(starTurned, turned);
    EXPECT_TRUE(target.renderer->DrawChanges(turned, starTurned));
}

// Under a RectClip, as the game's board clips its drop-in: a star crossing the panel's edge
// is cut off there on either path, and the rectangles handed back for presenting hold every
// pixel that changed (a pixel outside them would stay stale on the display).
TEST(PartialRedraw, ClippedItemsMatchAndRedrawnRectanglesHoldEveryChange) {
    Board board;
    tk::Node& panel = *board.mover->Parent();
    panel.AddComponent<tk::RectClip>();
    board.mover->localPosition = {0, 600, 0};  // above the panel's top edge (local y 526)
    Target incremental, full;
    desktop::SurfacePtr before{SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888)};
    tk::DrawList shown = tk::BuildDrawList(board.scene);
    incremental.renderer->Draw(shown);
    for (int k = 1; k <= 6; ++k) {
        board.Step(k);
        board.mover->localPosition.y -= 20;  // ends across the edge
        std::memcpy(before->pixels, incremental.surface->pixels, static_cast<std::size_t>(before->pitch) * 960);
        tk::DrawList next = tk::BuildDrawList(board.scene);
        std::vector<SDL_Rect> redrawn;
        ASSERT_TRUE(incremental.renderer->DrawChanges(shown, next, &redrawn));
        full.renderer->Draw(next);
        EXPECT_EQ(FirstDifference(*incremental.surface, *full.surface), "") << "frame " << k;
        for (int y = 0; y < 960; ++y) {
            for (int x = 0; x < 540; ++x) {
                auto at = [&](SDL_Surface& s) { return static_cast<const Uint32*>(s.pixels)[y * s.pitch / 4 + x]; };
                if (at(*before) == at(*incremental.surface)) continue;
                SDL_Point p{x, y};
                bool inside = false;
                for (auto& r : redrawn) inside = inside || SDL_PointInRect(&p, &r);
                ASSERT_TRUE(inside) << "frame " << k << ": pixel " << x << "," << y << " changed outside";
            }
        }
        shown = std::move(next);
    }
    // Nothing of the mover shows above the panel's top (design y 326 → pixel row 317).
    board.mover->SetActive(false);
    Target without;
    without.renderer->Draw(tk::BuildDrawList(board.scene));
    for (int y = 0; y < 316; ++y) {
        for (int x = 0; x < 540; ++x) {
            auto at = [&](SDL_Surface& s) { return static_cast<const Uint32*>(s.pixels)[y * s.pitch / 4 + x]; };
            ASSERT_EQ(at(*full.surface), at(*without.surface)) << x << "," << y;
        }
    }
}

// A strip's text scrolling under a dimmer, as the winners' marquee does under a panel: what
// lies under the text is kept after the second frame and copied from then on. The copy must
// match a full redraw frame after frame, also when something under the text changes (the
// strip's tone) or lies over it anew (a badge). A line wider than the strip redraws the strip
// frame after frame; a shorter one, moving slowly, a rectangle that differs each frame, and
// what lies under the whole strip is kept.
TEST(PartialRedraw, AScrollingStripOverAKeptBackdropMatchesAFullRedraw) {
    for (float width : {2400.0f, 600.0f}) {
        SCOPED_TRACE(width);
        Board board;
        tk::Node& strip = board.AddImage(board.canvas, "wallet/marquee", {1080, 56}, {0, -623});
        strip.AddComponent<tk::RectClip>();
        auto& line = strip.AddChild("line");
        line.size = {width, 56};
        line.localPosition = {0, 0, 0};
        if (width < 1080) line.AddComponent<tk::SlowMotion>();
        auto& text = line.AddComponent<tk::Text>();
        text.align = tk::TextAlign::Left;
        for (int i = 0; i < (width < 1080 ? 1 : 6); ++i) text.text += "scrolling along the strip ";
        text.fontSize = 32;
        board.AddDimmer();
        Redraws redraws(board.scene);
        for (int k = 1; k <= 10; ++k) {
            line.localPosition.x -= 6;
            if (k == 5) strip.GetComponent<tk::Image>()->color = tk::Color{0.8f, 0.9f, 1, 1};
            if (k == 7) board.AddImage(strip, "ui/badge", {60, 40}, {-100, 0});
            ASSERT_TRUE(redraws.Next(board.scene));
            EXPECT_EQ(redraws.Difference(), "") << "frame " << k;
        }
    }
}

}  // namespace

namespace {

// A change under an opaque item drawn later (the guide's band over the winners' strip) cannot
// be seen: it is taken as on screen, so that the lists compare equal and nothing is drawn; the
// pixels are those of the list as it is. Under a translucent cover, or once the cover goes, it
// is drawn where it is then.
TEST(PartialRedraw, AChangeUnderAnOpaqueCoverIsNotDrawnUntilTheCoverGoes) {
    Board board;
    Target incremental, full;
    tk::Node& cover = board.canvas.AddChild("cover");
    cover.size = {400, 400};
    cover.localPosition = {-400, -600, 0};
    auto& band = cover.AddComponent<tk::Image>();
    band.color = tk::Color::Rgb(28, 20, 60);
    tk::DrawList shown = tk::BuildDrawList(board.scene);
    incremental.renderer->Draw(shown);

    board.mover->localPosition.x += 20;
    tk::DrawList next = tk::BuildDrawList(board.scene);
    tk::DrawList actual = next;
    EXPECT_EQ(incremental.renderer->HideCovered(shown, next), 1u);
    EXPECT_EQ(next, shown);
    EXPECT_FALSE(incremental.renderer->DrawChanges(shown, next));
    full.renderer->Draw(actual);
    EXPECT_EQ(FirstDifference(*incremental.surface, *full.surface), "");

    // A translucent cover hides nothing; a pulse beside the cover is not under it.
    band.color.a = 0.6f;
    board.pulsing[0]->localScale = {0.9f, 0.9f, 1};
    next = tk::BuildDrawList(board.scene);
    EXPECT_EQ(incremental.renderer->HideCovered(shown, next), 0u);
    band.color.a = 1;

    // Uncovered, what moved meanwhile is drawn where it is now.
    cover.SetActive(false);
    next = tk::BuildDrawList(board.scene);
    EXPECT_EQ(incremental.renderer->HideCovered(shown, next), 0u);
    EXPECT_TRUE(incremental.renderer->DrawChanges(shown, next));
    full.renderer->Draw(next);
    EXPECT_EQ(FirstDifference(*incremental.surface, *full.surface), "");
}

}  // namespace

namespace {

// A panel is a nine-sliced sprite with a soft, rounded rim: a change under its fully covered
// inside is not drawn and the pixels stay those of a full redraw (whatever its tint); under its
// rim or a corner, or under a translucent panel, it is drawn. The panel here is kept at half
// size, as on a small window.
TEST(PartialRedraw, AChangeUnderAPanelsInsideIsNotDrawnButOneUnderItsRimIs) {
    Board board;
    tk::Node& under = board.canvas.AddChild("under");
    under.size = {60, 60};
    auto& fill = under.AddComponent<tk::Image>();
    tk::Node& panelNode = board.AddImage(board.canvas, "ui/panel", {700, 800}, {0, 0});  // x ±350, y ±400
    auto& panel = *panelNode.GetComponent<tk::Image>();
    panel.color = tk::Color{0.89f, 0.24f, 0.22f, 1};
    Target incremental, full;
    std::vector<SDL_Rect> redrawn;
    // Whether a change of the fill's colour at `at` is not drawn; either way the pixels must be
    // those of a full redraw of the list as it is.
    auto hidden = [&](tk::Vec2 at) {
        under.localPosition = {at.x, at.y, 0};
        fill.color = tk::Color::Rgb(20, 200, 90);
        tk::DrawList shown = tk::BuildDrawList(board.scene);
        incremental.renderer->Draw(shown);
        fill.color = tk::Color::Rgb(250, 250, 40);
        tk::DrawList next = tk::BuildDrawList(board.scene), actual = next;
        bool set = incremental.renderer->HideCovered(shown, next) == 1;
        redrawn.clear();
        incremental.renderer->DrawChanges(shown, next, &redrawn);
        full.renderer->Draw(actual);
        EXPECT_EQ(FirstDifference(*incremental.surface, *full.surface), "") << at.x << "," << at.y;
        return set;
    };
    EXPECT_TRUE(hidden({0, 0}));
    EXPECT_TRUE(hidden({-250, -300}));
    EXPECT_TRUE(hidden({250, 320}));  // under the header band
    EXPECT_FALSE(hidden({-330, 0}));  // over the soft left rim
    EXPECT_FALSE(hidden({0, 385}));   // over the top rim
    EXPECT_FALSE(hidden({-300, 350}));  // in the rounded corner
    // Across the rims and corners, every change not drawn stays unseen.
    for (float d = 0; d <= 90; d += 3) {
        hidden({-340 + d, 0});
        hidden({0, -390 + d});
        hidden({-340 + d, 360 - d});
    }

    // Half under the panel, only the part outside its covered inside is drawn again: the fill
    // spans pixels 45…145, the panel's edge is at 95 and its inside begins a dozen pixels in.
    under.size = {200, 60};
    EXPECT_FALSE(hidden({-350, 0}));
    ASSERT_EQ(redrawn.size(), 1u);
    EXPECT_LE(redrawn[0].x + redrawn[0].w, 110);

    panel.color.a = 0.95f;
    EXPECT_FALSE(hidden({0, 0}));
    ASSERT_EQ(redrawn.size(), 1u);
    EXPECT_GE(redrawn[0].x + redrawn[0].w, 145 + 2);
}

// Stars pulsing frame after frame over a board, a balance under them ticking now and then,
// and a dimmer over it all, as the hint pulses under a panel: the passes start from a kept
// copy of what lies under the stars, whatever their rectangle, and every frame must match a
// full redraw, also where the balance changed under the kept copy and after the stars stop.
TEST(PartialRedraw, PulsesOverAKeptBaseMatchAFullRedrawAsThingsUnderThemChange) {
    Board board;
    tk::Text& figure = board.AddTextUnderTheStars("balance", {300, 80}, "0.00", 48);
    tk::Node& balance = figure.GetNode();
    board.AddDimmer();
    Redraws redraws(board.scene);
    for (int k = 1; k <= 16; ++k) {
        float s = 1 + 0.05f * static_cast<float>(k % 5);
        if (k <= 12) {
            for (auto* n : board.pulsing) n->localScale = {s, s, 1};
        }
        // Now and then, not frame after frame: what was kept under the stars there must not
        // be copied again.
        if (k == 6) figure.text = "6.00";
        if (k == 11) balance.localPosition = {-70, -100, 0};  // under the next star
        redraws.Next(board.scene);
        EXPECT_EQ(redraws.Difference(), "") << "frame " << k;
    }
}

// Something pulses on a panel over the board while the board's stars pulse under the panel, as
// the sign-in panel's button does over the hint: what its passes draw starts at the panel,
// whose inside holds them, and what moves under the panel neither shows nor spoils what is
// kept. Every frame must match a full redraw, also once the panel turns see-through.
TEST(PartialRedraw, APulseOnAPanelMatchesAFullRedrawWhileThingsMoveUnderThePanel) {
    Board board;
    board.AddDimmer();
    tk::Node& panelNode = board.AddImage(board.canvas, "ui/panel", {900, 1000}, {0, -100});
    auto& panel = *panelNode.GetComponent<tk::Image>();
    tk::Node& pulse = board.AddImage(panelNode, "Image/star/kuai_02", {120, 120}, {0, -200});
    Redraws redraws(board.scene);
    redraws.hideCovered = true;
    for (int k = 1; k <= 16; ++k) {
        float s = 1 + 0.04f * static_cast<float>(k % 4);
        pulse.localScale = {s, s, 1};
        for (auto* n : board.pulsing) n->localScale = {2 - s, 2 - s, 1};
        if (k == 12) panel.color.a = 0.7f;
        redraws.Next(board.scene);
        EXPECT_EQ(redraws.Difference(), "") << "frame " << k;
    }
}

// A figure under a see-through pulsing star moves while a small opaque cover lies over it: the
// move is taken as on screen and not found again, though the kept copy under the star held the
// figure where it was. When the cover turns see-through, the figure shows where it is now.
TEST(PartialRedraw, AMoveTakenUnderACoverShowsWhereItIsWhenTheCoverClears) {
    Board board;
    tk::Node& figureNode = board.AddTextUnderTheStars("figure", {30, 30}, "8", 20).GetNode();
    tk::Node& cover = board.canvas.AddChild("cover");
    cover.size = {70, 70};
    cover.localPosition = {-300, -200, 0};
    auto& band = cover.AddComponent<tk::Image>();
    band.color = tk::Color::Rgb(28, 20, 60);
    board.pulsing[0]->GetComponent<tk::Image>()->color.a = 0.5f;  // the figure shows through it
    Redraws redraws(board.scene);
    redraws.hideCovered = true;
    for (int k = 1; k <= 14; ++k) {
        float s = 1 + 0.05f * static_cast<float>(k % 5);
        for (auto* n : board.pulsing) n->localScale = {s, s, 1};
        if (k == 6) figureNode.localPosition = {-290, -195, 0};
        if (k == 10) band.color.a = 0.5f;
        redraws.Next(board.scene);
        EXPECT_EQ(redraws.hidden, k == 6 ? 1u : 0u) << "frame " << k;
        EXPECT_EQ(redraws.Difference(), "") << "frame " << k;
    }
}

}  // namespace
