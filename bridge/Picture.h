// Pictures that come from outside (the WeChat avatar, the offered app's icon): decoded by
// the image decoder a front end supplies (GameOptions::decodeImage), never by the game's
// own code. Without a decoder pictures are skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace gp {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width × height × 4 bytes, top row first
};

// Decodes an image file's bytes (PNG, JPEG, …); nullopt for anything it cannot read.
using PictureDecoder = std::function<std::optional<Picture>(std::string_view bytes)>;

// A sprite covering a whole decoded picture, its pivot at the lower-left corner.
struct Sprite {
    std::shared_ptr<const Picture> texture;
    int width = 0;
    int height = 0;
    float pivotX = 0;
    float pivotY = 0;
};

// Pictures larger than this on either side are refused after decoding.
inline constexpr int kMaxPictureSide = 4096;

}  // namespace gp
