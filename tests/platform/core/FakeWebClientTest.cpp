// The scripted web client that game tests use.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/FakeWebClient.h"

namespace plat {
namespace {

using ::testing::ElementsAre;

// Get only queues a request and Poll runs the callbacks, here in the order asked. The unscripted
// address and the file scheme fail through the same path, so they too wait for Poll and count
// among its three.
TEST(FakeWebClient, AnswersAtTheNextPollOnly) {
    FakeWebClient web;
    web.SetResponse("https://time.example/now", WebResult::Success("{\"t\":1}"));
    std::vector<WebResult> got;
    web.Get("https://time.example/now", [&](WebResult r) { got.push_back(std::move(r)); });
    web.Get("https://unscripted.example/", [&](WebResult r) { got.push_back(std::move(r)); });
    web.Get("file:///etc/passwd", [&](WebResult r) { got.push_back(std::move(r)); });
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(web.Poll(), 3u);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0].ok);
    EXPECT_EQ(got[0].body, "{\"t\":1}");
    EXPECT_FALSE(got[1].ok);
    EXPECT_FALSE(got[2].ok);
    EXPECT_EQ(web.Poll(), 0u);
}

TEST(FakeWebClient, HeldRequestsWaitForRelease) {
    FakeWebClient web;
    web.SetResponse("https://cfg.example/", WebResult::Failure("HTTP status 500", 500));
    // A hold goes by address and is set before the request here. Polls then pass the request over,
    // but it still counts as outstanding.
    web.Hold("https://cfg.example/");
    int calls = 0;
    web.Get("https://cfg.example/", [&](WebResult r) {
        ++calls;
        EXPECT_EQ(r.status, 500);
    });
    web.Poll();
    web.Poll();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(web.Outstanding(), 1u);
    // Release only makes the request due. The callback still waits for the next Poll, so it never
    // runs inside Release.
    web.Release("https://cfg.example/");
    EXPECT_EQ(calls, 0);
    web.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(web.Outstanding(), 0u);
}

TEST(FakeWebClient, CancelledRequestsNeverAnswer) {
    FakeWebClient web;
    web.Hold("https://a.example/");
    bool ran = false;
    // Get returns a handle for Cancel, which answers true just while the request is waiting; the
    // second cancel of the same handle is false.
    const auto held = web.Get("https://a.example/", [&](WebResult) { ran = true; });
    const auto due = web.Get("https://b.example/", [&](WebResult) { ran = true; });
    EXPECT_TRUE(web.Cancel(held));
    EXPECT_TRUE(web.Cancel(due));
    EXPECT_FALSE(web.Cancel(due));
    // Releasing the address must not bring back the held request that was cancelled.
    web.Release("https://a.example/");
    web.Poll();
    EXPECT_FALSE(ran);
}

// Poll answers what was due when it began. The inner request is added while the first callback
// runs, so the first Poll returns 1, not 2, and a callback that keeps asking again cannot trap
// Poll in a loop.
TEST(FakeWebClient, RequestsMadeInsideACallbackAnswerAtTheFollowingPoll) {
    FakeWebClient web;
    web.SetResponse("https://a.example/", WebResult::Success("a"));
    std::vector<std::string> order;
    web.Get("https://a.example/", [&](WebResult r) {
        order.push_back("first:" + r.body);
        web.Get("https://a.example/", [&](WebResult r2) { order.push_back("second:" + r2.body); });
    });
    EXPECT_EQ(web.Poll(), 1u);
    EXPECT_THAT(order, ElementsAre("first:a"));
    EXPECT_EQ(web.Poll(), 1u);
    EXPECT_THAT(order, ElementsAre("first:a", "second:a"));
}

TEST(FakeWebClient, RecordsUrlsAndOptions) {
    FakeWebClient web;
    WebOptions options;
    options.timeout = std::chrono::milliseconds(500);
    options.maxBytes = 10;
    // The callback may be null, and the request is recorded all the same.
    web.Get("https://a.example/", options, nullptr);
    web.Get("https://b.example/", nullptr);
    // TakeRequests hands over the record and empties it, so a later check sees only newer
    // requests.
    const auto requests = web.TakeRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].url, "https://a.example/");
    EXPECT_EQ(requests[0].options.timeout, std::chrono::milliseconds(500));
    // The overload without options records the defaults of WebOptions.
    EXPECT_EQ(requests[1].options.maxBytes, WebOptions{}.maxBytes);
    EXPECT_TRUE(web.Requests().empty());
    web.Poll();  // a request without a callback is answered into the void
}

}  // namespace
}  // namespace plat
