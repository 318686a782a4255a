/*
 * Passes web addresses on to SDL, which opens them in the system's browser.
 */
#include "desktop/SdlBrowser.h"

#include <string>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "platform/core/WebClient.h"

namespace desktop {

void SdlBrowser::Open(std::string_view url) {
    if (!plat::IsWebUrl(url)) {
        spdlog::warn("browser: not a web address; not opened");
        return;
    }
    // The copy adds the closing zero a string_view may lack.
    if (SDL_OpenURL(std::string(url).c_str()) != 0) spdlog::warn("browser: could not open the address: {}", SDL_GetError());
}

}  // namespace desktop
