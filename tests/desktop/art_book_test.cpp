#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <SDL.h>

#include "desktop/ArtBook.h"
#include "desktop/FontBook.h"

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// An art book on a software renderer of its own, as the screenshot has.
struct Book {
    SurfacePtr target{SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface};
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target.get());
    desktop::FontBook fonts;
    std::unique_ptr<desktop::ArtBook> art = std::make_unique<desktop::ArtBook>(*sdl, fonts);
    ~Book() {
        art.reset();
        SDL_DestroyRenderer(sdl);
    }

    // The sprite's texture as it draws: copied 1:1 onto a cleared surface of its size.
    SurfacePtr Pixels(const desktop::Sprite& sprite) {
        SurfacePtr out{SDL_CreateRGBSurfaceWithFormat(0, sprite.width, sprite.height, 32, SDL_PIXELFORMAT_ARGB8888),
                       SDL_FreeSurface};
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(out.get());
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r, sprite.texture, nullptr, nullptr);
        SDL_RenderFlush(r);
        SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
        SDL_DestroyRenderer(r);
        return out;
    }
};

bool SamePixels(SDL_Surface& a, SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h) return false;
    for (int y = 0; y < a.h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a.pixels) + y * a.pitch, static_cast<const Uint8*>(b.pixels) + y * b.pitch,
                        static_cast<std::size_t>(a.w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

// Painting on several threads at once makes every sprite exactly as painting one by one
// does: the glyph painters (coins, red packets, drawn words) share the font safely, and no
// sprite ends up under another's name.
TEST(ArtBook, PreparedTogetherEverySpriteIsTheOnePaintedAlone) {
    ASSERT_GE(desktop::ArtBook::PaintingThreads(), 1);
    Book together, alone;
    ASSERT_TRUE(together.sdl && alone.sdl);
    auto names = desktop::ArtBook::Names();
    std::vector<desktop::ArtRequest> asked(names.begin(), names.end());
    // Repeats and names without art, as a frame's list has them.
    asked.push_back({"ui/panel"});
    asked.push_back({"ui/panel"});
    asked.push_back({"no/such-sprite"});
    together.art->Prepare(asked);
    for (auto& name : names) {
        SCOPED_TRACE(name);
        bool known = false;
        const desktop::Sprite& a = together.art->Get(name, &known);
        ASSERT_TRUE(known);
        const desktop::Sprite& b = alone.art->Get(name);
        ASSERT_TRUE(a.texture && b.texture);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.left, b.left);
        EXPECT_EQ(a.right, b.right);
        EXPECT_EQ(a.top, b.top);
        EXPECT_EQ(a.bottom, b.bottom);
        EXPECT_FLOAT_EQ(a.borderScale, b.borderScale);
        EXPECT_EQ(a.opaque, b.opaque);
        auto pa = together.Pixels(a), pb = alone.Pixels(b);
        EXPECT_TRUE(SamePixels(*pa, *pb));
    }
    // Prepared once: asking again paints nothing more and hands out the same textures.
    SDL_Texture* panel = together.art->Get("ui/panel").texture;
    together.art->Prepare(asked);
    EXPECT_EQ(together.art->Get("ui/panel").texture, panel);
}

// Art painted ahead on a thread of its own is the art the book paints: art drawn with the
// font's glyphs (the coin's ¥) is left to the book, which has the font, and a name without art
// is ignored.
TEST(ArtBook, ArtPaintedAheadIsTheArtTheBookPaints) {
    const std::vector<std::string> names = {"ui/panel", "ui/coin", "Image/star/kuai_01", "no/such-sprite"};
    desktop::ArtBook::PaintAhead(names);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // time to paint some ahead
    Book ahead, alone;
    ASSERT_TRUE(ahead.sdl && alone.sdl);
    for (auto& name : names) {
        SCOPED_TRACE(name);
        bool known = false;
        const desktop::Sprite& a = ahead.art->Get(name, &known);
        if (name == "no/such-sprite") {
            EXPECT_FALSE(known);
            continue;
        }
        const desktop::Sprite& b = alone.art->Get(name);
        ASSERT_TRUE(a.texture && b.texture);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        auto pa = ahead.Pixels(a), pb = alone.Pixels(b);
        EXPECT_TRUE(SamePixels(*pa, *pb));
    }
}

// Drawn at half its size or less, a sprite is kept at half size; drawn clearly larger later,
// it is painted whole again (and what was made from the half goes); a nine-sliced one, whose
// borders count whole pixels, is always whole.
TEST(ArtBook, ASpriteDrawnSmallIsKeptAtHalfSizeUntilDrawnLarger) {
    Book book, whole;
    ASSERT_TRUE(book.sdl && whole.sdl);
    std::vector<SDL_Texture*> replaced;
    book.art->beforeReplace = [&](SDL_Texture* t) { replaced.push_back(t); };
    const desktop::Sprite full = whole.art->Get("icon/hammer");
    ASSERT_GE(full.width, 64);

    const desktop::Sprite half = book.art->Get("icon/hammer", nullptr, {full.width / 2, full.height / 2});
    EXPECT_TRUE(half.halved);
    EXPECT_EQ(half.width, full.width / 2);
    EXPECT_EQ(half.height, full.height / 2);
    // A pulse a little above the half size keeps it.
    EXPECT_EQ(book.art->Get("icon/hammer", nullptr, {half.width * 6 / 5, half.height * 6 / 5}).texture, half.texture);
    const desktop::Sprite& grown = book.art->Get("icon/hammer", nullptr, {full.width, full.height});
    EXPECT_FALSE(grown.halved);
    EXPECT_EQ(grown.width, full.width);
    EXPECT_EQ(replaced, std::vector<SDL_Texture*>{half.texture});
    auto a = book.Pixels(grown), b = whole.Pixels(full);
    EXPECT_TRUE(SamePixels(*a, *b));
    // Once whole, it stays whole.
    EXPECT_FALSE(book.art->Get("icon/hammer", nullptr, {8, 8}).halved);

    // Prepared the same way; a nine-sliced one by the size its borders are drawn at.
    book.art->Prepare({{"icon/bomb", {10, 10}}, {"icon/bomb", {20, 20}}, {"ui/panel", {1000, 1000, 2, 2}}});
    EXPECT_TRUE(book.art->Get("icon/bomb").halved);
    EXPECT_FALSE(book.art->Get("ui/panel").halved);
    book.art->Prepare({{"icon/color", {10, 10}}, {"icon/color"}});
    EXPECT_FALSE(book.art->Get("icon/color").halved) << "a size not known could be any";
}

// A nine-sliced sprite whose borders are drawn at half their pixels or less is halved with
// them: the borders cover the same design units, and so the same output pixels.
TEST(ArtBook, ANineSlicedSpriteIsHalvedByItsBorders) {
    Book book, whole;
    ASSERT_TRUE(book.sdl && whole.sdl);
    const desktop::Sprite full = whole.art->Get("ui/panel");
    ASSERT_TRUE(full.Sliced());
    const float half = 0.5f / full.borderScale;
    const desktop::Sprite small = book.art->Get("ui/panel", nullptr, {1000, 1000, half, half});
    if (full.left % 2 || full.right % 2 || full.top % 2 || full.bottom % 2 || full.width % 2 || full.height % 2) {
        EXPECT_FALSE(small.halved) << "odd borders do not halve exactly";
        return;
    }
    ASSERT_TRUE(small.halved);
    EXPECT_EQ(small.width * 2, full.width);
    EXPECT_EQ(small.left * 2, full.left);
    EXPECT_EQ(small.bottom * 2, full.bottom);
    EXPECT_FLOAT_EQ(small.left * small.borderScale, full.left * full.borderScale);
    EXPECT_TRUE(book.art->Get("ui/panel", nullptr, {1000, 1000, half * 1.2f, half * 1.2f}).halved) << "a pulse";
    EXPECT_FALSE(book.art->Get("ui/panel", nullptr, {1000, 1000, 2 * half, 2 * half}).halved);
}

// The half-size copy is the mean of each 2 × 2 block, colours weighted by alpha: an opaque
// picture stays opaque and its smooth parts keep their colour.
TEST(ArtBook, AHalvedSpriteKeepsItsColours) {
    Book book, whole;
    ASSERT_TRUE(book.sdl && whole.sdl);
    const desktop::Sprite full = whole.art->Get("ui/bg");
    const desktop::Sprite half = book.art->Get("ui/bg", nullptr, {full.width / 2, full.height / 2});
    ASSERT_TRUE(half.halved);
    EXPECT_TRUE(half.opaque);
    auto a = book.Pixels(half), b = whole.Pixels(full);
    for (int y : {half.height / 4, half.height / 2, half.height * 3 / 4}) {
        Uint32 small = static_cast<const Uint32*>(a->pixels)[y * a->pitch / 4 + half.width / 2];
        Uint32 big = static_cast<const Uint32*>(b->pixels)[2 * y * b->pitch / 4 + full.width / 2];
        for (int shift : {0, 8, 16, 24}) {
            EXPECT_NEAR(static_cast<int>((small >> shift) & 0xFF), static_cast<int>((big >> shift) & 0xFF), 12) << "row " << y;
        }
    }
}

}  // namespace
