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
class CancelUnlessDone {
public:
    CancelUnlessDone(plat::WebClient& web, plat::WebRequestId id, std::shared_ptr<Pending> pending)
        : web_(web), id_(id), pending_(std::move(pending)) {}
    ~CancelUnlessDone() {
        if (!pending_->done) web_.Cancel(id_);
    }
    CancelUnlessDone(const CancelUnlessDone&) = delete;
    CancelUnlessDone& operator=(const CancelUnlessDone&) = delete;

private:
    plat::WebClient& web_;
    plat::WebRequestId id_;
    std::shared_ptr<Pending> pending_;
};
}  // namespace

tk::Sequence AwaitWeb(std::string url, plat::WebOptions options, plat::WebResult& out) {
    auto pending = std::make_shared<Pending>();
    plat::WebClient& web = Svc().web;
    const plat::WebRequestId id = web.Get(url, options, [pending](plat::WebResult result) {
        pending->result = std::move(result);
        pending->done = true;
    });
    CancelUnlessDone guard(web, id, pending);
    // A named awaiter: GCC 12 destroys a closure that is a temporary of the co_await
    // expression twice (the shared_ptr it holds then loses a count).
    tk::WaitUntilTrue answered = tk::WaitUntil([pending] { return pending->done; });
    co_await answered;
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
