// WebClient for game tests: answers come from a script per URL instead of the network.
//
// A scripted URL answers every request with its result at the next Poll. A held URL keeps
// its requests waiting until Release (then they answer at the next Poll), so a test can look
// at the game while a request is in flight. An unscripted URL answers a failure.
// Requests are recorded in order.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/WebClient.h"

namespace plat {

class FakeWebClient final : public WebClient {
public:
    struct Request {
        WebRequestId id = 0;
        std::string url;
        WebOptions options;
    };

    using WebClient::Get;
    WebRequestId Get(std::string_view url, const WebOptions& options, WebDone done) override;
    std::size_t Poll() override;
    bool Cancel(WebRequestId id) override;
    bool HasWaiting() const override { return Outstanding() > 0; }

    void SetResponse(std::string_view url, WebResult result);
    void ClearResponse(std::string_view url);
    void Hold(std::string_view url);
    // Stops holding the URL; its waiting requests answer at the next Poll.
    void Release(std::string_view url);

    const std::vector<Request>& Requests() const { return requests_; }
    std::vector<Request> TakeRequests();
    // Requests that have not been answered (held or due at the next Poll).
    std::size_t Outstanding() const { return held_.size() + due_.size(); }

private:
    struct Waiting {
        WebRequestId id;
        std::string url;
        WebDone done;
    };

    WebResult Answer(const std::string& url) const;

    WebRequestId nextId_ = 1;
    std::map<std::string, WebResult, std::less<>> responses_;
    std::set<std::string, std::less<>> heldUrls_;
    std::vector<Waiting> held_;
    std::deque<Waiting> due_;
    std::vector<Request> requests_;
};

}  // namespace plat
