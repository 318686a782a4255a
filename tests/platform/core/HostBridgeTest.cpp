// Host answers read leniently, the recording bridge, and the thread-safe message queue.
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/RecordingHostBridge.h"

namespace plat {
namespace {

using ::testing::ElementsAre;

// Checks how a HostResult converts to text, number and bool, how RecordingHostBridge answers
// calls, and how posted messages reach the thread that drains them. A static call is looked up by
// its method name, answered from a set result or a handler, and kept with its arguments until
// TakeCalls empties the record. Messages take a separate path: several threads post into a queue
// and one thread drains it.
TEST(HostResult, ReadsEveryAnswerTypeAsTextIntAndBool) {
    struct Case {
        HostResult result;
        std::string text;
        int integer;
        bool flag;
    };
    // The bool is not derived from the integer. The number 42 counts as true, but the text 123
    // does not; among texts only the word true does, in either letter case. In turn the text true
    // reads as integer 0, while a real bool true reads as 1. Blanks are kept in the text and
    // skipped for the integer.
    const Case cases[] = {
        {HostResult(), "", 0, false},
        {HostResult(42), "42", 42, true},
        {HostResult(0), "0", 0, false},
        {HostResult(true), "True", 1, true},
        {HostResult(false), "False", 0, false},
        {HostResult("123"), "123", 123, false},
        {HostResult(" -7 "), " -7 ", -7, false},
        {HostResult("12.5"), "12.5", 0, false},  // not an integer: 0, logged
        {HostResult("abc"), "abc", 0, false},
        {HostResult("true"), "true", 0, true},
        {HostResult("TRUE"), "TRUE", 0, true},
        {HostResult("suss"), "suss", 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.AsText(), c.text);
        EXPECT_EQ(c.result.AsInt(), c.integer) << c.text;
        EXPECT_EQ(c.result.AsBool(), c.flag) << c.text;
    }
    EXPECT_DOUBLE_EQ(HostResult("1234.5").AsDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(HostResult("x").AsDouble(), 0.0);
}

TEST(RecordingHostBridge, RecordsCallsAndAnswersFromTheScript) {
    RecordingHostBridge bridge;
    bridge.SetResult("getCoins", HostResult("250"));
    // Both at and std::get throw when the argument is absent or has another type, so a wrongly
    // built call fails the test instead of passing with an empty answer.
    bridge.SetHandler("newTaskCompleted", [](const HostCall& call) {
        return HostResult(std::get<std::string>(call.args.at(0)) == "11,1" ? "true" : "");
    });

    const char* cls = "com.example.Host";
    // Nothing is scripted for this name: the answer is none, yet the call still enters the record.
    EXPECT_TRUE(bridge.CallStatic(cls, "openGame", {}).IsNone());
    EXPECT_EQ(bridge.CallStatic(cls, "getCoins", {}).AsInt(), 250);
    EXPECT_EQ(bridge.CallStatic(cls, "newTaskCompleted", {std::string("11,1")}).AsText(), "true");
    EXPECT_EQ(bridge.CallStatic(cls, "newTaskCompleted", {std::string("11,2")}).AsText(), "");
    bridge.CallStatic(cls, "errorEventWithSeverity", {3, std::string("boom")});
    EXPECT_TRUE(bridge.CreateInstance(cls));

    const std::vector<HostArg> twoArgs{3, std::string("boom")};
    // TakeCalls hands over the record and clears it. The created instance is missing from this
    // list because it is logged separately, and that log outlives TakeCalls.
    EXPECT_THAT(bridge.TakeCalls(),
                ElementsAre(HostCall{cls, "openGame", {}}, HostCall{cls, "getCoins", {}},
                            HostCall{cls, "newTaskCompleted", {std::string("11,1")}},
                            HostCall{cls, "newTaskCompleted", {std::string("11,2")}},
                            HostCall{cls, "errorEventWithSeverity", twoArgs}));
    EXPECT_TRUE(bridge.Calls().empty());
    EXPECT_THAT(bridge.CreatedInstances(), ElementsAre(cls));
}

TEST(RecordingHostBridge, HandlerMayCallTheBridgeAgain) {
    RecordingHostBridge bridge;
    bridge.SetHandler("outer", [&bridge](const HostCall& call) {
        for (int i = 0; i < 50; ++i) {
            bridge.CallStatic("C", "inner", {i});
        }
        // The method name is read only after fifty further calls were recorded, so the call passed
        // to a handler must stay valid while the record grows. A plain lock held during the
        // handler would also hang here. The outer call and its fifty inner ones make 51.
        return HostResult(call.method);
    });
    EXPECT_EQ(bridge.CallStatic("C", "outer", {}).AsText(), "outer");
    EXPECT_EQ(bridge.Calls().size(), 51u);
}

TEST(HostBridge, MessagesPostedFromManyThreadsDrainOnceEachInPostingOrder) {
    RecordingHostBridge bridge;
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&bridge, t] {
            for (int i = 0; i < kEach; ++i) {
                bridge.PostMessage({"AndroidCallBack", "onCoinCallBack", std::to_string(t) + ":" + std::to_string(i)});
            }
        });
    }
    std::vector<HostMessage> drained;
    // Draining begins while the threads still post, so taking and adding overlap. The loop stops
    // once 2000 messages have arrived; a surplus one shows up in the empty check after the join or
    // breaks the numbering below.
    while (drained.size() < kThreads * kEach) {
        for (auto& m : bridge.DrainMessages()) {
            drained.push_back(std::move(m));
        }
    }
    for (auto& th : threads) {
        th.join();
    }
    EXPECT_TRUE(bridge.DrainMessages().empty());
    std::vector<int> next(kThreads, 0);
    for (const auto& m : drained) {
        const int t = m.text[0] - '0';
        // Order is promised per posting thread, not between threads, so each has its own counter.
        // After 2:0 the next text from thread 2 must be 2:1; a lost, repeated or swapped message
        // breaks the chain. Reading the thread from one character needs at most ten threads.
        EXPECT_EQ(m.text, std::to_string(t) + ":" + std::to_string(next[static_cast<size_t>(t)]++));
    }
}

}  // namespace
}  // namespace plat
