// The offered app's icon the simulated host hands out with "getAppInfo": a small PNG of our
// own drawn at start (a yellow star on red), and Base64 to carry it in a text answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// An uncompressed PNG (stored deflate blocks) of an RGBA picture, rows top first.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
std::string Base64(std::string_view bytes);
// The icon as PNG bytes.
std::string IconPng();

}  // namespace host
