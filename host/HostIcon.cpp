/*
 * Paints a small star icon in memory and writes it as a PNG without an image or compression
 * library; it also turns bytes into Base64 text. IconPng fills the pixels and EncodePng puts a
 * filter byte before each row, wraps the rows in a zlib stream and frames the parts as chunks. The
 * checksum and byte-order helpers serve those two layers.
 */
#include "host/HostIcon.h"

#include <array>
#include <cmath>

namespace host {

namespace {

// Works a byte at a time from a table built on the first call. The register starts as all ones and
// is inverted at the end, as PNG's checksum requires.
std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The modulus 65521 is the largest prime below 65536, so both sums fit in 16 bits. Empty input
// gives 1.
std::uint32_t Adler32(std::string_view bytes) {
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : bytes) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// Most significant byte first, as PNG and zlib's checksum need: 32 becomes 0, 0, 0, 32.
void PutBig32(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// The length counts the data alone, while the checksum covers the type and the data.
void Chunk(std::string& png, std::string_view type, std::string_view data) {
    PutBig32(png, static_cast<std::uint32_t>(data.size()));
    std::string body(type);
    body.append(data);
    png.append(body);
    PutBig32(png, Crc32(body));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string StoredZlib(std::string_view raw) {
    std::string out{"\x78\x01", 2};
    constexpr std::size_t kBlock = 65535;
    std::size_t offset = 0;
    // The body runs at least once, so empty input still gets the final block that ends the stream.
    do {
        const std::size_t n = std::min(kBlock, raw.size() - offset);
        const bool last = offset + n == raw.size();
        out.push_back(last ? 1 : 0);
        // A stored block gives its length low byte first, then the same 16 bits inverted; hence
        // the limit of 65535 bytes.
        out.push_back(static_cast<char>(n & 0xFF));
        out.push_back(static_cast<char>(n >> 8));
        out.push_back(static_cast<char>(~n & 0xFF));
        out.push_back(static_cast<char>((~n >> 8) & 0xFF));
        out.append(raw.substr(offset, n));
        offset += n;
    } while (offset < raw.size());
    PutBig32(out, Adler32(raw));
    return out;
}

}  // namespace

// The caller must supply at least width × height × 4 bytes, rows from the top down.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBig32(header, static_cast<std::uint32_t>(width));
    PutBig32(header, static_cast<std::uint32_t>(height));
    // The explicit length matters: a plain C string would stop at the first zero byte.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    Chunk(png, "IHDR", header);
    std::string raw;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        raw.append(reinterpret_cast<const char*>(rgba.data()) + stride * static_cast<std::size_t>(y), stride);
    }
    Chunk(png, "IDAT", StoredZlib(raw));
    Chunk(png, "IEND", {});
    return png;
}

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) |
                                (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out.push_back(kDigits[(v >> s) & 63]);
    }
    // One or two bytes are left over, padded to four digits: "M" gives "TQ==" and "Ma" gives
    // "TWE=".
    if (i < bytes.size()) {
        std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out.push_back(kDigits[(v >> 18) & 63]);
        out.push_back(kDigits[(v >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string IconPng() {
    constexpr int kSide = 32;
    std::vector<std::uint8_t> rgba(kSide * kSide * 4);
    const double centre = (kSide - 1) / 2.0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const double dx = x - centre, dy = centre - y;
            const double r = std::hypot(dx, dy);
            // Straight up, the cosine below is 1 and the radius 14, a tip; 36 degrees away it is 0
            // and the radius 7, a notch.
            const double angle = std::atan2(dy, dx);
            // A five-pointed star: the edge swings between an inner and an outer radius.
            const double edge = 7 + 7 * std::pow(std::fabs(std::cos(2.5 * (angle - M_PI / 2))), 3);
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * kSide + x) * 4)];
            if (r <= edge) {
                p[0] = 255, p[1] = 214, p[2] = 64, p[3] = 255;
            } else {
                p[0] = 214, p[1] = 48, p[2] = 56, p[3] = 255;
            }
        }
    }
    return EncodePng(kSide, kSide, rgba);
}

}  // namespace host
