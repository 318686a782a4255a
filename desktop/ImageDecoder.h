// Decodes picture bytes from outside (the WeChat avatar, an app icon) with SDL_image.
#pragma once

#include "bridge/Picture.h"

namespace desktop {

std::optional<gp::Picture> DecodePicture(std::string_view bytes);

}  // namespace desktop
