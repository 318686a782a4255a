// The text files under resources/, compiled in by the build (cmake/EmbedTexts.cmake).
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// (resource path without the "resources/" prefix, file content byte for byte)
const std::vector<std::pair<std::string_view, std::string_view>>& BuiltInTexts();

}  // namespace plat
