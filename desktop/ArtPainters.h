// The painters of the procedural art, one per sprite name, and the few shared motifs they
// are built from (tones, glossy tiles and pills, soft shadows). Painters are pure: they
// return a bitmap and its nine-slice borders; the art book turns them into textures.
//
// Sprite groups live in their own files: ArtStars (board tiles and markers), ArtUi (panels,
// buttons, bars, badges, banners), ArtIcons (props and small icons), ArtWords (drawn words).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "desktop/Paint.h"

namespace desktop::art {

struct Art {
    paint::Bitmap bitmap;
    // Nine-slice borders in bitmap pixels (all 0: the bitmap stretches as a whole), and the
    // design units one border pixel covers when drawn.
    int left = 0, right = 0, top = 0, bottom = 0;
    float borderScale = 1;
    // Looks the same turned about its centre (a round glow): drawn turned or not, the pixels
    // are the same, so a renderer may leave the turn out.
    bool round = false;
};

// Glyphs of a text from the game font as a coverage mask (empty without a font).
using GlyphSource = std::function<paint::Mask(const std::string& text, int pixelSize, int outline)>;
using Painter = std::function<Art(const GlyphSource&)>;
using PainterTable = std::map<std::string, Painter, std::less<>>;

void AddStarArt(PainterTable& table);
void AddUiArt(PainterTable& table);
void AddIconArt(PainterTable& table);
void AddWordArt(PainterTable& table);
void AddMilestoneArt(PainterTable& table);
void AddClockArt(PainterTable& table);
void AddMeiRiArt(PainterTable& table);
void AddWalletArt(PainterTable& table);
void AddPrizeArt(PainterTable& table);

// Every painter by sprite name.
const PainterTable& Painters();

// --- shared motifs

struct Tone {
    paint::Rgba light, base, dark;
};
Tone MakeTone(std::uint32_t light, std::uint32_t base, std::uint32_t dark);

// A raised, glossy rounded shape: soft drop shadow, a darker lip below, a gradient face, a
// highlight on the upper half and a thin rim. `lip` is the thickness of the lower edge.
void GlossyBody(paint::Bitmap& b, paint::Vec2 min, paint::Vec2 max, float radius, const Tone& tone, float lip);

// The game's pill button in a tone (nine-sliced), for every feature's buttons.
Art PaintButton(const Tone& tone);

// Spreads edge colours into fully transparent pixels so that filtered scaling shows no dark
// fringes around shapes.
void BleedEdges(paint::Bitmap& b);

// A small deterministic random sequence for sparkles.
struct Lcg {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>((state >> 8) & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

}  // namespace desktop::art
