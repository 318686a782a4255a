// The WeChat login text of wxCallBack.
#include "FuzzQuiet.h"
#include "bridge/HostPayloads.h"
#include "bridge/HostText.h"
#include "platform/core/WebClient.h"

// Passes an accepted login's address and nickname on to the URL check and the markup escaping, so
// both meet arbitrary text too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (auto login = gp::ParseLoginPayload(AsText(data, size))) {
        volatile bool fetch = plat::IsWebUrl(login->avatarUrl);
        volatile std::size_t shown = gp::EscapeMarkup(login->nickname).size();
        (void)fetch;
        (void)shown;
    }
    return 0;
}
