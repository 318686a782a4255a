/*
 * Fetches the configuration document once, parses it into root and logs what came back; Start
 * settles the address and Fetch waits for the answer as a sequence. Nothing is applied to the
 * game.
 */
#include "app/Connet.h"

#include <spdlog/spdlog.h>

#include "app/StarMainMenuView.h"
#include "bridge/WebFetch.h"

namespace gp {

namespace {
constexpr std::size_t kLoggedBytes = 200;
}

void Connet::Start() {
    if (url.empty()) url = ConfigUrl();
    if (url.empty()) {
        spdlog::info("config check: no endpoint configured");
        finished = true;
        return;
    }
    StartSequence(Fetch());
}

tk::Sequence Connet::Fetch() {
    plat::WebResult result;
    co_await AwaitWeb(url, GameWebOptions(kMaxConfigBytes), result);
    if (!result.ok) {
        spdlog::info("config check: error {}", result.error);
    } else {
        spdlog::info("config check: {} bytes: {}", result.body.size(), result.body.substr(0, kLoggedBytes));
        if (auto parsed = ParseRoot(result.body)) root = *parsed;
    }
    spdlog::info("upper=={}", root.redPacketConfig.starBlastInterval.value_or(0));
    // Set after a failure too, so it means the attempt is over; root then keeps its unset values
    // and the line above logs 0.
    finished = true;
}

}  // namespace gp
