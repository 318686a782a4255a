/*
 * Stands in for the network with scripted answers. Get only records the request and queues it, in
 * held_ when its URL is on hold and in due_ otherwise; no callback runs there. Poll answers what
 * is in due_ and looks each result up at that moment, so a response scripted after Get still
 * counts. Release moves a URL's waiting requests from held_ to due_, and Cancel drops one from
 * either queue without calling back.
 */
#include "platform/core/FakeWebClient.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace plat {

WebRequestId FakeWebClient::Get(std::string_view url, const WebOptions& options, WebDone done) {
    const WebRequestId id = nextId_++;
    requests_.push_back(Request{id, std::string(url), options});
    Waiting waiting{id, std::string(url), std::move(done)};
    if (heldUrls_.count(url) != 0) {
        held_.push_back(std::move(waiting));
    } else {
        due_.push_back(std::move(waiting));
    }
    return id;
}

WebResult FakeWebClient::Answer(const std::string& url) const {
    if (!IsWebUrl(url)) {
        return WebResult::Failure("only http and https addresses are fetched");
    }
    const auto it = responses_.find(url);
    if (it == responses_.end()) {
        spdlog::debug("fake web: no scripted answer for {}", url);
        return WebResult::Failure("no scripted answer for " + url);
    }
    return it->second;
}

std::size_t FakeWebClient::Poll() {
    // Only what is due now: requests made by the callbacks below wait for the next Poll.
    std::deque<Waiting> now;
    // Swapping the batch out also keeps the loop's iterators valid when a callback calls Get and
    // grows due_.
    now.swap(due_);
    for (auto& waiting : now) {
        if (waiting.done) {
            waiting.done(Answer(waiting.url));
        }
    }
    return now.size();
}

bool FakeWebClient::Cancel(WebRequestId id) {
    auto match = [id](const Waiting& w) { return w.id == id; };
    // Ids are unique across both queues, so the first match is the only one; an id already
    // answered or cancelled gives false.
    if (auto it = std::find_if(held_.begin(), held_.end(), match); it != held_.end()) {
        held_.erase(it);
        return true;
    }
    if (auto it = std::find_if(due_.begin(), due_.end(), match); it != due_.end()) {
        due_.erase(it);
        return true;
    }
    return false;
}

void FakeWebClient::SetResponse(std::string_view url, WebResult result) {
    responses_.insert_or_assign(std::string(url), std::move(result));
}

void FakeWebClient::ClearResponse(std::string_view url) {
    if (auto it = responses_.find(url); it != responses_.end()) {
        responses_.erase(it);
    }
}

void FakeWebClient::Hold(std::string_view url) { heldUrls_.emplace(url); }

void FakeWebClient::Release(std::string_view url) {
    if (auto it = heldUrls_.find(url); it != heldUrls_.end()) {
        heldUrls_.erase(it);
    }
    // The partition is stable, so released requests keep the order they were made in; they join
    // due_ behind those already there.
    auto released = std::stable_partition(held_.begin(), held_.end(),
                                          [url](const Waiting& w) { return w.url != url; });
    std::move(released, held_.end(), std::back_inserter(due_));
    held_.erase(released, held_.end());
}

std::vector<FakeWebClient::Request> FakeWebClient::TakeRequests() {
    std::vector<Request> taken;
    taken.swap(requests_);
    return taken;
}

}  // namespace plat
