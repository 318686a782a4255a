#include "desktop/FontBook.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include "toolkit/Components.h"

namespace desktop {

namespace {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// A face given another size, boldness or outline forgets every glyph it rasterised (and
// stroked), so a screen whose changing texts use more variants than there are faces
// rasterises each glyph again at every reading of a count-up. At rest a panel changes a few:
// a count-up and its outline, a balance, the layout measuring in design units. Each face
// costs about half a megabyte once it has drawn (its own copies of the font's tables for
// the rasteriser, the hinter and the shaper, its glyph cache), so not more than those.
constexpr std::size_t kMaxOpenFonts = 4;

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Asks fontconfig for a font by a fixed pattern (no outside input reaches the command).
std::string FontconfigMatch(const char* pattern) {
    std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

const FontBook*& MeasureOwner() {
    static const FontBook* owner = nullptr;
    return owner;
}

}  // namespace

std::string FontBook::FindSystemFont() {
    if (IsFile(kDefaultFontPath)) return kDefaultFontPath;
    for (const char* pattern : {"WenQuanYi Micro Hei", ":lang=zh"}) {
        std::string found = FontconfigMatch(pattern);
        if (IsFile(found)) return found;
    }
    return {};
}

FontBook::FontBook(const std::string& overridePath, bool searchSystem) {
    if (TTF_Init() != 0) {  // reference-counted by SDL_ttf
        spdlog::error("font: SDL_ttf did not start ({}); texts will not be drawn", TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    if (!overridePath.empty() && Load(overridePath)) return;
    if (searchSystem) {
        if (std::string found = FindSystemFont(); !found.empty() && Load(found)) return;
    }
    spdlog::error("font: no usable CJK font (install fonts-wqy-microhei or pass a font path); texts will not be drawn");
}

bool FontBook::Load(const std::string& path) {
    if (!IsFile(path)) {
        spdlog::error("font: '{}' is not a readable file", path);
        return false;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size <= 0 || st.st_size > std::numeric_limits<int>::max()) {
        spdlog::error("font: '{}' could not be read", path);
        if (fd >= 0) ::close(fd);
        return false;
    }
    void* data = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (data == MAP_FAILED) {
        spdlog::error("font: '{}' could not be mapped", path);
        return false;
    }
    data_ = data;
    size_ = static_cast<std::size_t>(st.st_size);
    path_ = path;
    loaded_ = true;
    // Probe once, so that a file that is not a font shows up here and not at every draw.
    if (!Get(24)) {
        spdlog::error("font: '{}' is not a usable font ({})", path, TTF_GetError());
        loaded_ = false;
        path_.clear();
        Unmap();
        return false;
    }
    path_ = path;
    spdlog::info("font: {}", path_);
    return true;
}

FontBook::~FontBook() {
    if (MeasureOwner() == this) {
        tk::Text::SetMeasure({});
        MeasureOwner() = nullptr;
    }
    for (auto& e : fonts_) TTF_CloseFont(e.font);
    fonts_.clear();
    Unmap();
    if (ttfStarted_) TTF_Quit();
}

void FontBook::ReleasePages() {
    if (data_) ::madvise(const_cast<void*>(data_), size_, MADV_DONTNEED);
    touchedAt_ = 0;
}

void FontBook::ReleasePagesTouchedBefore(std::uint64_t now, std::uint64_t afterMs) {
    if (touchedAt_ != 0 && now >= touchedAt_ + afterMs) ReleasePages();
}

std::size_t FontBook::CloseUnusedSince(std::uint64_t before) {
    std::size_t closed = 0;
    for (; fonts_.size() > 1 && fonts_.back().used < before; ++closed) {
        TTF_CloseFont(fonts_.back().font);
        fonts_.pop_back();
    }
    return closed;
}

void FontBook::Unmap() {
    if (data_) ::munmap(const_cast<void*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

TTF_Font* FontBook::Get(int pixelSize, bool bold, int outline) {
    if (!loaded_) return nullptr;
    if (touchedAt_ == 0) touchedAt_ = std::max<std::uint64_t>(SDL_GetTicks64(), 1);
    pixelSize = std::clamp(pixelSize, 2, 512);
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
        if (it->size == pixelSize && it->bold == bold && it->outline == outline) {
            fonts_.splice(fonts_.begin(), fonts_, it);
            fonts_.front().used = SDL_GetTicks64();
            return fonts_.front().font;
        }
    }
    if (fonts_.size() == kMaxOpenFonts) {
        // The least used one takes the new variant: cheaper than opening a face again.
        ++facesSized_;
        fonts_.splice(fonts_.begin(), fonts_, std::prev(fonts_.end()));
        Entry& e = fonts_.front();
        if (e.size != pixelSize && TTF_SetFontSize(e.font, pixelSize) != 0) {
            TTF_CloseFont(e.font);
            fonts_.pop_front();
            return Get(pixelSize, bold, outline);
        }
        if (e.bold != bold) TTF_SetFontStyle(e.font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        if (e.outline != outline) TTF_SetFontOutline(e.font, outline);
        e = {pixelSize, bold, outline, e.font, SDL_GetTicks64()};
        return e.font;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data_, static_cast<int>(size_));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) return nullptr;
    ++facesSized_;
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.push_front({pixelSize, bold, outline, font, SDL_GetTicks64()});
    return font;
}

float FontBook::MeasureWidth(const std::string& plain, int pixelSize, bool bold) {
    TTF_Font* font = Get(pixelSize, bold);
    if (!font) return 0;
    float widest = 0;
    std::size_t start = 0;
    while (start <= plain.size()) {
        auto end = plain.find('\n', start);
        std::string line = plain.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, float(w));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return widest;
}

void FontBook::InstallMeasure() {
    if (!Available()) return;
    MeasureOwner() = this;
    tk::Text::SetMeasure([this](const std::string& plain, int fontSize) { return MeasureWidth(plain, fontSize); });
}

}  // namespace desktop
