// The one text font (a CJK font, for Chinese texts) opened at the sizes the renderer needs.
// The font file is found once: the path given, else the usual WenQuanYi Micro Hei location,
// else whatever fontconfig names for it, and mapped into memory once for every size. Without
// a font everything still runs: texts draw as nothing and measure by the toolkit's estimate.
// Owns SDL_ttf's initialisation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace desktop {

class FontBook {
public:
    // `overridePath` empty: search. A path that is not a usable font is logged and, with
    // `searchSystem`, searched past; without it there is no font.
    explicit FontBook(const std::string& overridePath = {}, bool searchSystem = true);
    ~FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    bool Available() const { return loaded_; }
    const std::string& Path() const { return path_; }

    // The font at a pixel size, synthetic bold and outline width in pixels; null without a
    // font. Valid until the next call for another size or style (a small cache whose least
    // used face takes the next variant) or CloseUnusedSince.
    TTF_Font* Get(int pixelSize, bool bold = false, int outline = 0);
    // How often a face was opened or given another variant, and so started its glyphs afresh.
    std::size_t FacesSized() const { return facesSized_; }
    // Width in pixels of the widest line of a plain text at that size; 0 without a font.
    float MeasureWidth(const std::string& plain, int pixelSize, bool bold = false);
    // Lets go of the font file's pages this process holds (they stay in the system's file
    // cache and come back when a glyph is read again): the first screen's texts read
    // megabytes of it, later ones a little now and then.
    void ReleasePages();
    // ReleasePages once `afterMs` have passed since a face was first asked for after the last
    // release: a new text (the winners' strip's next line) touches a megabyte or more of the
    // file, four pages around each glyph read, and a screen at rest need not hold them until
    // the next tidy. Cheap to ask every frame.
    void ReleasePagesTouchedBefore(std::uint64_t now, std::uint64_t afterMs);
    // Closes the faces not asked for since `before` (SDL ticks), all but the last one asked
    // for: the sizes a screen's opening went through are not what it uses at rest. How many
    // it closed.
    std::size_t CloseUnusedSince(std::uint64_t before);
    // Makes tk::Text::PreferredWidth use this font (one design unit = one pixel at the
    // text's font size); undone when this book goes.
    void InstallMeasure();

    // The usual CJK font of the system, without opening it: empty when there is none.
    static std::string FindSystemFont();

private:
    bool Load(const std::string& path);
    void Unmap();

    struct Entry {
        int size;
        bool bold;
        int outline;
        TTF_Font* font;
        std::uint64_t used;  // SDL ticks of its last use
    };
    std::string path_;
    bool loaded_ = false;     // the file at path_ opened as a font
    // The font file, mapped read-only: FreeType reads its tables and glyphs from memory, not
    // through a seek and a read of the file each (the first screen's texts loaded hundreds).
    // Only the pages it touches become resident, until ReleasePages.
    const void* data_ = nullptr;
    std::size_t size_ = 0;
    std::uint64_t touchedAt_ = 0;     // SDL ticks of the first Get since the last release; 0: none
    std::list<Entry> fonts_;          // most recently used first
    std::size_t facesSized_ = 0;
    bool ttfStarted_ = false;
};

}  // namespace desktop
