// WebClient on libcurl. One worker thread runs every transfer through a curl multi handle;
// the caller's thread only queues requests and, in Poll(), runs the callbacks of finished
// ones. Only http and https are fetched (redirects included); another scheme is answered
// with a failure at the next Poll. A body over the size cap is cut there and answered as a
// failure; an HTTP status of 400 or more is a failure that keeps status and body.
// Destruction stops the worker at once: transfers in flight are dropped, their callbacks
// never run. libcurl is opened (dlopen) and the worker started with the first request; a
// system without libcurl answers every request with a failure.
#pragma once

#include <memory>

#include "platform/core/WebClient.h"

namespace plat {

class CurlWebClient final : public WebClient {
public:
    CurlWebClient();
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    using WebClient::Get;
    WebRequestId Get(std::string_view url, const WebOptions& options, WebDone done) override;
    std::size_t Poll() override;
    bool Cancel(WebRequestId id) override;
    std::size_t InFlight() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat
