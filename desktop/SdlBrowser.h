// The system's browser for the documents the game links to on the web; anything but an
// http(s) address is refused with a log line, so no other scheme is ever opened.
#pragma once

#include "platform/core/Browser.h"

namespace desktop {

class SdlBrowser final : public plat::Browser {
public:
    void Open(std::string_view url) override;
};

}  // namespace desktop
