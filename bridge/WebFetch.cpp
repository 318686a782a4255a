#include "bridge/WebFetch.h"

#include <chrono>
#include <memory>

#include "app/Game.h"

namespace gp {

namespace {
struct Pending {
    bool done = false;
    plat::WebResult result;
};

// Cancels the request when the awaiting sequence goes away first.
struct CancelUnlessDone {
    plat::WebClient& web;
    plat::WebRequestId id;
    std::shared_ptr<Pending> pending;
    ~CancelUnlessDone() {
        if (!pending->done) web.Cancel(id);
    }
};
}  // namespace

tk::Sequence AwaitWeb(std::string url, plat::WebOptions options, plat::WebResult& out) {
    auto pending = std::make_shared<Pending>();
    plat::WebClient& web = Svc().web;
    const plat::WebRequestId id = web.Get(url, options, [pending](plat::WebResult result) {
        pending->result = std::move(result);
        pending->done = true;
    });
    CancelUnlessDone guard{web, id, pending};
    co_await tk::WaitUntil([pending] { return pending->done; });
    out = std::move(pending->result);
}

plat::WebOptions GameWebOptions(std::size_t maxBytes) {
    plat::WebOptions options;
    const double seconds = Game::Current().Options().webTimeoutSeconds;
    options.timeout = std::chrono::milliseconds(static_cast<long long>(std::max(0.001, seconds) * 1000));
    options.maxBytes = maxBytes;
    return options;
}

}  // namespace gp
