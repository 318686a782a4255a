// Asynchronous HTTP GET for the configuration document, the time services and pictures.
//
// Get() returns at once with a request id; the answer is handed to the done callback only
// from inside Poll(), which the main loop calls once per frame, so callbacks always run on
// the caller's thread and the frame never waits on the network. Every request gets exactly
// one answer unless it is cancelled first; a cancelled request's callback never runs.
// Answers that arrive while Poll runs its callbacks wait for the next Poll.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plat {

struct WebOptions {
    std::chrono::milliseconds timeout{3000};  // whole request, connecting included
    std::size_t maxBytes = 1024 * 1024;       // a longer body is an error
};

struct WebResult {
    bool ok = false;
    int status = 0;      // HTTP status, 0 when no response came
    std::string body;    // bytes as received (may hold NULs); cut at maxBytes on overflow
    std::string error;   // empty when ok

    static WebResult Success(std::string body, int status = 200);
    static WebResult Failure(std::string error, int status = 0);
};

using WebRequestId = std::uint64_t;  // never 0
using WebDone = std::function<void(WebResult)>;

class WebClient {
public:
    virtual ~WebClient() = default;

    virtual WebRequestId Get(std::string_view url, const WebOptions& options, WebDone done) = 0;
    WebRequestId Get(std::string_view url, WebDone done) { return Get(url, WebOptions{}, std::move(done)); }

    // Runs the callbacks of requests finished since the last Poll; returns how many ran.
    virtual std::size_t Poll() = 0;
    // True when the request was still waiting for its answer; its callback will not run.
    virtual bool Cancel(WebRequestId id) = 0;
    // True while a request waits for its answer, so a loop that sleeps keeps polling. A
    // client that cannot tell says true.
    virtual bool HasWaiting() const { return true; }
};

// True for "http://..." and "https://..." (scheme in any case); everything else is refused.
bool IsWebUrl(std::string_view url);

}  // namespace plat
