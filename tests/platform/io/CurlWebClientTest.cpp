// The libcurl client against real sockets on 127.0.0.1.
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/io/CurlWebClient.h"
#include "../support/TestHttpServer.h"

namespace plat {
namespace {

using ::testing::HasSubstr;
using testing::SilentServer;
using testing::TestHttpServer;

// Runs CurlWebClient against local servers that answer at once or never. Get returns without
// waiting, and its callback runs inside a later Poll, so the tests keep polling until the answer
// has been stored. A result carries ok, status, body and error, with status 0 when no HTTP answer
// came. Callbacks write to locals by reference, so those locals must live until the request is
// answered, cancelled or dropped with the client.
std::string AllByteValues() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<char>(i));
    }
    // The length is given because a string built from the bare literal would end at its first zero
    // byte. Zero bytes in the middle of the body expose code that treats it as a C string.
    return bytes + std::string("\0\0tail", 6);
}

// Polls the way the frame loop does until done() holds or the deadline passes; returns how
// many Polls it took (0 when the deadline passed).
template <typename Done>
int PollUntil(WebClient& web, Done done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Counting starts at 1, so an answer on the very first Poll is distinct from the 0 that means
    // the deadline passed.
    for (int polls = 1; std::chrono::steady_clock::now() < deadline; ++polls) {
        web.Poll();
        if (done()) {
            return polls;
        }
        // Gives the transfer time to proceed, and makes the returned count a rough measure of the
        // time waited.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

class CurlWebClientTest : public ::testing::Test {
protected:
    // Turns the callback into a return value by polling until it has run. ASSERT macros work only
    // in functions returning void, so a timeout is noted with EXPECT and an empty optional goes
    // back; callers assert on it before reading.
    std::optional<WebResult> Fetch(const std::string& url, WebOptions options = {}) {
        std::optional<WebResult> result;
        web_.Get(url, options, [&](WebResult r) { result = std::move(r); });
        EXPECT_GT(PollUntil(web_, [&] { return result.has_value(); }), 0) << "no answer from " << url;
        return result;
    }

    TestHttpServer server_{{
        {"/text", {200, "hello, stars"}},
        {"/bytes", {200, AllByteValues()}},
        {"/missing", {404, "no such page"}},
        {"/error", {500, "boom"}},
        {"/big", {200, std::string(2000, 'x')}},
        {"/exact", {200, std::string(1000, 'y')}},
    }};
    // Declared after the server, so it is destroyed first, while the server it may still be
    // talking to exists.
    CurlWebClient web_;
};

TEST_F(CurlWebClientTest, FetchesTextAndBinaryBodiesIntact) {
    const auto text = Fetch(server_.Url("/text"));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->ok) << text->error;
    EXPECT_EQ(text->status, 200);
    EXPECT_EQ(text->body, "hello, stars");
    EXPECT_EQ(text->error, "");

    const auto bytes = Fetch(server_.Url("/bytes"));
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->ok);
    EXPECT_EQ(bytes->body, AllByteValues());
}

TEST_F(CurlWebClientTest, HttpErrorStatusIsAFailureThatKeepsStatusAndBody) {
    for (const auto& [path, status] : {std::pair{"/missing", 404}, std::pair{"/error", 500}}) {
        const auto r = Fetch(server_.Url(path));
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok) << path;
        // An answer did arrive, so its real status is reported although ok is false.
        EXPECT_EQ(r->status, status);
        EXPECT_THAT(r->error, HasSubstr(std::to_string(status)));
    }
}

TEST_F(CurlWebClientTest, BodyOverTheCapIsCutAndFails) {
    WebOptions capped;
    // The 2000-byte body is cut to its first 1000 bytes and fails despite status 200, with the cap
    // named in the error. The 1000-byte body passes, so the limit itself is still allowed.
    capped.maxBytes = 1000;
    const auto big = Fetch(server_.Url("/big"), capped);
    ASSERT_TRUE(big);
    EXPECT_FALSE(big->ok);
    EXPECT_EQ(big->status, 200);
    EXPECT_EQ(big->body, std::string(1000, 'x'));
    EXPECT_THAT(big->error, HasSubstr("1000"));

    const auto exact = Fetch(server_.Url("/exact"), capped);
    ASSERT_TRUE(exact);
    EXPECT_TRUE(exact->ok) << "a body of exactly the cap is fine";
}

TEST_F(CurlWebClientTest, OnlyHttpAndHttpsAreFetchedAndRefusalsWaitForPoll) {
    int answered = 0;
    // The list mixes other schemes, an empty address and http with a single slash.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://a", "", "http:/x",
                            "javascript:alert(1)"}) {
        web_.Get(url, [&](WebResult r) {
            ++answered;
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.status, 0);
            EXPECT_FALSE(r.error.empty());
        });
    }
    // A refusal is known without any network traffic, yet it takes the same path as other answers,
    // so a caller never sees its callback run inside Get. One Poll then delivers all six.
    EXPECT_EQ(answered, 0) << "answers arrive only through Poll";
    web_.Poll();
    EXPECT_EQ(answered, 6);
}

TEST_F(CurlWebClientTest, ServerThatNeverAnswersTimesOutWhileTheCallerKeepsPolling) {
    SilentServer silent;
    std::optional<WebResult> result;
    WebOptions quick;
    quick.timeout = std::chrono::milliseconds(300);
    web_.Get(silent.Url("/never"), quick, [&](WebResult r) { result = std::move(r); });
    EXPECT_FALSE(result) << "Get must not wait for the answer";
    const int polls = PollUntil(web_, [&] { return result.has_value(); });
    ASSERT_GT(polls, 0);
    // With about a millisecond between polls, 300 milliseconds leave room for far more than ten; a
    // Poll that blocked until the timeout would give a count near one.
    EXPECT_GT(polls, 10) << "the caller kept its loop running while the request waited";
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->status, 0);
    EXPECT_THAT(result->error, HasSubstr("timed out"));
}

TEST_F(CurlWebClientTest, ManyRequestsAtOnceEachAnswerOnce) {
    std::vector<int> answers(20, 0);
    for (size_t i = 0; i < answers.size(); ++i) {
        web_.Get(server_.Url(i % 2 ? "/text" : "/missing"), [&answers, i](WebResult r) {
            ++answers[i];
            // Odd indexes ask for the page that exists, even ones for the missing page, so an
            // answer delivered to the wrong request is noticed.
            EXPECT_EQ(r.ok, i % 2 == 1);
        });
    }
    ASSERT_GT(PollUntil(web_, [&] {
                  return std::all_of(answers.begin(), answers.end(), [](int n) { return n > 0; });
              }),
              0);
    // The wait above is content with one or more answers each; another Poll gives a repeated one
    // the chance to show.
    web_.Poll();
    EXPECT_THAT(answers, ::testing::Each(1));
}

TEST_F(CurlWebClientTest, CancelledRequestsNeverCallBack) {
    SilentServer silent;
    bool cancelledRan = false;
    const auto slow = web_.Get(silent.Url("/x"), [&](WebResult) { cancelledRan = true; });
    const auto fast = web_.Get(server_.Url("/text"), [&](WebResult) { cancelledRan = true; });
    // No Poll has run since Get, so both requests still count as pending even if the fast answer
    // has already arrived. Cancelling the same one again finds nothing and returns false.
    EXPECT_TRUE(web_.Cancel(slow));
    EXPECT_TRUE(web_.Cancel(fast));
    EXPECT_FALSE(web_.Cancel(fast));
    // A later request's answer shows the worker has moved on.
    ASSERT_TRUE(Fetch(server_.Url("/text")));
    web_.Poll();
    EXPECT_FALSE(cancelledRan);
}

TEST(CurlWebClientLifetime, DestroyingWithRequestsInFlightReturnsPromptly) {
    SilentServer silent;
    TestHttpServer server({{"/text", {200, "x"}}});
    bool ran = false;
    {
        // The client lives in an inner scope so that its destruction happens under test while both
        // servers are still up. Answers from the fast server may already be waiting; the
        // destructor must drop them, not deliver them.
        CurlWebClient web;
        WebOptions patient;
        patient.timeout = std::chrono::seconds(60);
        for (int i = 0; i < 5; ++i) {
            web.Get(silent.Url("/hang"), patient, [&](WebResult) { ran = true; });
            web.Get(server.Url("/text"), patient, [&](WebResult) { ran = true; });
        }
    }  // a join that waited for the silent server would take a minute
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace plat
