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
    // font. Valid until the next call for another size or style (a small cache whose faces
    // are resized).
    TTF_Font* Get(int pixelSize, bool bold = false, int outline = 0);
    // Width in pixels of the widest line of a plain text at that size; 0 without a font.
    float MeasureWidth(const std::string& plain, int pixelSize, bool bold = false);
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
    };
    std::string path_;
    bool loaded_ = false;     // the file at path_ opened as a font
    // The font file, mapped read-only: FreeType reads its tables and glyphs from memory, not
    // through a seek and a read of the file each (the first screen's texts loaded hundreds).
    // Only the pages it touches become resident, and they stay shared with the page cache.
    const void* data_ = nullptr;
    std::size_t size_ = 0;
    std::list<Entry> fonts_;          // most recently used first
    bool ttfStarted_ = false;
};

}  // namespace desktop
