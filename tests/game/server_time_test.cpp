// The server-time checks on the scripted web client and on the "local" setting: the new-day
// check by whole date, failures as "no new day", the time text with its clock fallback, the
// first-seen stamp, the day of the month, and the local-clock day check.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "ServiceProbe.h"
#include "platform/core/Format.h"
#include "platform/core/Clock.h"
#include "platform/core/FakeWebClient.h"
#include "platform/core/PrefStore.h"

namespace gp {
namespace {

using testing::GameFixture;
using testing::ServiceProbe;

constexpr const char* kTimeUrl = "https://time.example/now";
constexpr const char* kDayUrl = "https://day.example/ip";

struct TimeFixture : GameFixture {
    explicit TimeFixture(bool local = false) {
        GameOptions options;
        if (!local) {
            options.timeServiceUrl = kTimeUrl;
            options.dayServiceUrl = kDayUrl;
        }
        StartUp(options);
    }
    plat::FakeWebClient& Web() { return static_cast<plat::FakeWebClient&>(*services.web); }
    plat::ManualClock& Clock() { return *services.Manual(); }
    void Answer(const std::string& body) { Web().SetResponse(kTimeUrl, plat::WebResult::Success(body)); }
    void AnswerTime(const std::string& stamp) { Answer(R"({"sysTime2":")" + stamp + R"(","sysTime1":""})"); }
    ServiceProbe& Probe() {
        if (!probe_) probe_ = &ServiceProbe::On(game->Scene());
        return *probe_;
    }
    template <class Start>
    ServiceProbe& Run(Start start) {
        start(Probe());
        EXPECT_TRUE(WaitUntil([this] { return probe_->done; }, 5));
        return *probe_;
    }
    bool NewDay(const std::string& name) {
        return Run([&](ServiceProbe& p) { p.NewDay(name); }).newDay;
    }

private:
    ServiceProbe* probe_ = nullptr;
};

TEST(ServerTime, ANewServiceDateIsANewDayOnceByTheWholeDate) {
    TimeFixture f;
    f.AnswerTime("2024-03-05 10:00:00");
    EXPECT_TRUE(f.NewDay("Now"));
    EXPECT_EQ(f.Prefs().GetText("ServerTimeNow", ""), "2024-03-05");
    f.AnswerTime("2024-03-05 23:59:59");
    EXPECT_FALSE(f.NewDay("Now"));
    // The same day of another month is another day.
    f.AnswerTime("2024-04-05 00:00:01");
    EXPECT_TRUE(f.NewDay("Now"));
    EXPECT_FALSE(f.NewDay("Now"));
    // Each feature keeps its own date.
    EXPECT_TRUE(f.NewDay("NowLianDianHB"));
}

TEST(ServerTime, FailuresAndUnreadableAnswersAreNoNewDay) {
    TimeFixture f;
    f.Prefs().SetText("ServerTimeNow", "2024-03-04");
    // Unscripted: the fetch fails.
    EXPECT_FALSE(f.NewDay("Now"));
    for (const std::string& body : {std::string("<html>busy</html>"), std::string(R"({"sysTime2":5})"),
                                   std::string(R"({"sysTime2":""})"), std::string(R"({"sysTime2":"tomorrow"})"),
                                   std::string(R"({"other":"2024-03-05 10:00:00"})")}) {
        f.Answer(body);
        EXPECT_FALSE(f.NewDay("Now")) << body;
    }
    EXPECT_EQ(f.Prefs().GetText("ServerTimeNow", ""), "2024-03-04");
    f.Web().SetResponse(kTimeUrl, plat::WebResult::Failure("HTTP 503", 503));
    EXPECT_FALSE(f.NewDay("Now"));
}

TEST(ServerTime, TheCheckWaitsAcrossFramesAndStopsWithItsOwner) {
    TimeFixture f;
    f.AnswerTime("2024-03-05 10:00:00");
    f.Web().Hold(kTimeUrl);
    auto& probe = f.Probe();
    probe.NewDay("Now");
    f.Frames(30);
    EXPECT_FALSE(probe.done);
    // The owner goes before the answer: its request is cancelled and nothing is stored.
    probe.GetNode().Destroy();
    f.Frames(1);
    f.Web().Release(kTimeUrl);
    f.Frames(3);
    EXPECT_EQ(f.Web().Outstanding(), 0u);
    EXPECT_FALSE(f.Prefs().Has("ServerTimeNow"));
}

TEST(ServerTime, TimeTextFallsBackToTheClockAndTheFirstStampIsKept) {
    TimeFixture f;
    f.Clock().Set(plat::MakeDateTime(2024, 6, 1, 8, 30, 0));
    EXPECT_EQ(f.Run([](ServiceProbe& p) { p.TimeText(); }).text, "2024-06-01 08:30:00");
    f.Answer(R"({"sysTime2":"not a time"})");
    EXPECT_EQ(f.Run([](ServiceProbe& p) { p.TimeText(); }).text, "2024-06-01 08:30:00");
    f.AnswerTime("2024-03-05 10:00:00");
    EXPECT_EQ(f.Run([](ServiceProbe& p) { p.TimeText(); }).text, "2024-03-05 10:00:00");

    EXPECT_EQ(f.Run([](ServiceProbe& p) { p.FirstTime("NewPlayerPanel"); }).text, "2024-03-05 10:00:00");
    f.AnswerTime("2024-03-09 10:00:00");
    EXPECT_EQ(f.Run([](ServiceProbe& p) { p.FirstTime("NewPlayerPanel"); }).text, "2024-03-05 10:00:00");
    EXPECT_EQ(f.Prefs().GetText("ServerTimeNewPlayerPanel", ""), "2024-03-05 10:00:00");
}

TEST(ServerTime, DayOfMonthFromTheSecondServiceOrTheClock) {
    TimeFixture f;
    f.Clock().Set(plat::MakeDateTime(2024, 6, 17, 8, 0, 0));
    EXPECT_EQ(f.Run([](ServiceProbe& p) { p.DayOfMonth(); }).day, 17);
    f.Web().SetResponse(kDayUrl, plat::WebResult::Success(R"({"datetime":"2024-03-05T10:00:00.5+08:00"})"));
    EXPECT_EQ(f.Run([](ServiceProbe& p) { p.DayOfMonth(); }).day, 5);
    f.Web().SetResponse(kDayUrl, plat::WebResult::Success(R"({"datetime":"yesterday"})"));
    EXPECT_EQ(f.Run([](ServiceProbe& p) { p.DayOfMonth(); }).day, 17);
}

// Days move forward only: a clock (or service) behind the stored day is no new day, and the
// stored day stays until a later one comes, across month and year ends too.
TEST(ServerTime, TheClockTurnedBackStartsNoNewDay) {
    TimeFixture f(true);
    struct Step {
        plat::LocalDateTime now;
        bool newDay;
        const char* stored;
    };
    const Step steps[] = {
        {plat::MakeDateTime(2024, 3, 1, 9), true, "2024-03-01"},
        {plat::MakeDateTime(2024, 2, 29, 9), false, "2024-03-01"},   // back across a month end
        {plat::MakeDateTime(2024, 2, 28, 9), false, "2024-03-01"},
        {plat::MakeDateTime(2023, 12, 31, 9), false, "2024-03-01"},  // back across a year end
        {plat::MakeDateTime(2024, 3, 1, 23), false, "2024-03-01"},
        {plat::MakeDateTime(2024, 3, 2, 0), true, "2024-03-02"},
        {plat::MakeDateTime(2024, 4, 1, 0), true, "2024-04-01"},
        {plat::MakeDateTime(2024, 3, 31, 0), false, "2024-04-01"},
        {plat::MakeDateTime(2025, 1, 1, 0), true, "2025-01-01"},
    };
    for (const Step& s : steps) {
        f.Clock().Set(s.now);
        EXPECT_EQ(f.NewDay("Now"), s.newDay) << plat::text::FormatDate(s.now);
        EXPECT_EQ(f.Prefs().GetText("ServerTimeNow", ""), s.stored) << plat::text::FormatDate(s.now);
    }
}

TEST(ServerTime, LocalSettingAnswersFromTheClockThroughTheSamePath) {
    TimeFixture f(true);
    f.Clock().Set(plat::MakeDateTime(2024, 2, 29, 23, 59, 0));
    EXPECT_TRUE(f.NewDay("Now"));
    EXPECT_FALSE(f.NewDay("Now"));
    f.Clock().Advance(std::chrono::minutes(2));
    EXPECT_TRUE(f.NewDay("Now"));
    EXPECT_EQ(f.Prefs().GetText("ServerTimeNow", ""), "2024-03-01");
    EXPECT_EQ(f.Run([](ServiceProbe& p) { p.TimeText(); }).text.substr(0, 10), "2024-03-01");
    EXPECT_EQ(f.Run([](ServiceProbe& p) { p.DayOfMonth(); }).day, 1);
    EXPECT_TRUE(f.Web().Requests().empty());
}

TEST(ServerTime, LocalDayCheckRecordsTheFirstDayAndComparesLater) {
    TimeFixture f;
    f.Clock().Set(plat::MakeDateTime(2024, 6, 10, 9, 0, 0));
    EXPECT_TRUE(MirvoUtility::GetTimeState("Box", 0));
    EXPECT_EQ(MirvoUtility::day, 10);
    EXPECT_EQ(f.Prefs().GetInt("BoxToolsTime", 0), 10);
    EXPECT_FALSE(MirvoUtility::GetTimeState("Box", 0));
    // With an hour: not before that hour, and never on an earlier day; nothing is stored.
    EXPECT_FALSE(MirvoUtility::GetTimeState("Box", 12));
    EXPECT_TRUE(MirvoUtility::GetTimeState("Box", 9));
    f.Clock().Set(plat::MakeDateTime(2024, 7, 3, 20, 0, 0));
    EXPECT_FALSE(MirvoUtility::GetTimeState("Box", 12));
    EXPECT_EQ(f.Prefs().GetInt("BoxToolsTime", 0), 10);
    EXPECT_TRUE(MirvoUtility::GetTimeState("Box", 0));
    EXPECT_EQ(f.Prefs().GetInt("BoxToolsTime", 0), 3);
}

}  // namespace
}  // namespace gp
