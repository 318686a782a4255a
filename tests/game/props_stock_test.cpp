// The prop stock: counts and badges on the prop bar, stored counts that are empty, negative
// or not numbers, the restock countdowns (their text, their grant, their start when a stock
// runs out and the time away at the next start) and the offline-time records.
#include <cmath>

#include <gtest/gtest.h>

#include "PropsFixture.h"
#include "platform/core/Clock.h"
#include "props/OfflineTimeManager.h"
#include "props/PropBar.h"
#include "props/PropCountdown.h"
#include "props/PropKind.h"

namespace gp::testing {
namespace {

// One reading of the hammer's place on the bar, compared as a whole so that a failure prints all
// of it: video and badge say which of the two pictures shows, count whether the number's node is
// active, text what it says.
struct Bar {
    bool video, badge, count;
    std::string text;
    bool operator==(const Bar&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Bar& b) {
    return os << "{video " << b.video << ", badge " << b.badge << ", count " << b.count << " '" << b.text << "'}";
}

Bar HammerBar() {
    const PropBar& v = *PropBar::Instance.Get();
    return {v.AD3->GetNode().ActiveSelf(), v.AD3BG->GetNode().ActiveSelf(), v.deleteStarText->GetNode().ActiveSelf(),
            v.deleteStarText->text};
}

TEST(PropBar, FreshInstallShowsTwoOfEachAndNoVideoBadge) {
    PropsFixture f;
    f.StartUp();
    auto& v = *PropBar::Instance.Get();
    for (tk::Text* t : {v.changeColorText, v.exchangeStarText, v.deleteStarText, v.zdStarText}) EXPECT_EQ(t->text, "2");
    for (tk::Image* i : {v.AD1, v.AD2, v.AD3, v.AD4}) EXPECT_FALSE(i->GetNode().ActiveSelf());
    for (tk::Image* i : {v.AD1BG, v.AD2BG, v.AD3BG, v.AD4BG}) EXPECT_TRUE(i->GetNode().ActiveSelf());
}

TEST(PropBar, SpendingTheLastShowsTheVideoBadgeAndAGrantTakesItAway) {
    PropsFixture f;
    f.Prefs().SetInt("DeleteStar", 1);
    f.StartUp();
    f.LoadBoard(BottomRows({"RRGGYY...."}));
    f.Rng().ScriptInts({0});
    f.Press("DeleteStarBtn");
    f.Tap(0, 9);
    // The number's node stays active when the last hammer is spent in play, whereas a stock that
    // is already 0 at the start hides it, as the first case of StoredCountsAtStart expects.
    EXPECT_EQ(HammerBar(), (Bar{true, false, true, "0"}));
    PropBar::Instance->AddDeleteStarNum();
    EXPECT_EQ(HammerBar(), (Bar{false, true, true, "1"}));
    EXPECT_EQ(f.Prefs().GetInt("DeleteStar", -1), 1);
}

TEST(PropBar, StoredCountsAtStart) {
    struct Case {
        const char* name;
        std::function<void(plat::PrefStore&)> store;
        int count;
        Bar bar;
    };
    // An integer is kept as it stands, even -3, and anything below 1 counts as empty. Text or a
    // float under the key is treated like no entry and gives the two of a new install.
    const Case cases[] = {
        {"empty", [](plat::PrefStore& p) { p.SetInt("DeleteStar", 0); }, 0, {true, false, false, "0"}},
        {"negative", [](plat::PrefStore& p) { p.SetInt("DeleteStar", -3); }, -3, {true, false, true, "-3"}},
        {"not a number", [](plat::PrefStore& p) { p.SetText("DeleteStar", "many"); }, 2, {false, true, true, "2"}},
        {"a float", [](plat::PrefStore& p) { p.SetFloat("DeleteStar", 1.5f); }, 2, {false, true, true, "2"}},
    };
    for (const Case& c : cases) {
        PropsFixture f;
        c.store(f.Prefs());
        f.StartUp();
        EXPECT_EQ(StockOf(PropKind::Hammer), c.count) << c.name;
        EXPECT_EQ(HammerBar(), c.bar) << c.name;
        // The cases that fall back to two hammers have nothing to refuse, so they stop here.
        if (c.count >= 1) continue;
        // Refused as empty: the offer panel opens, nothing is armed or spent.
        f.LoadBoard(BottomRows({"RRGGYY...."}));
        f.Press("DeleteStarBtn");
        EXPECT_TRUE(f.Shown("DeleteStarView")) << c.name;
        EXPECT_FALSE(f.View().chuizi) << c.name;
        EXPECT_EQ(StockOf(PropKind::Hammer), c.count) << c.name;
    }
}

TEST(Restock, CountdownTextFormat) {
    EXPECT_EQ(PropCountdown::Format(600), "10:00");
    EXPECT_EQ(PropCountdown::Format(61), "1:01");
    EXPECT_EQ(PropCountdown::Format(59), "0:59");
    EXPECT_EQ(PropCountdown::Format(0), "0:00");
}

TEST(Restock, NowTimeThreeShowsFourTextsAndAddsOneAsTheFourthSecondEnds) {
    PropsFixture f;
    f.StartUp();
    PropCountdown& countdown = *PropBar::Instance->restockCountdowns[TypeOf(PropKind::Hammer)];
    countdown.NowTime(3);
    EXPECT_TRUE(countdown.timeBG->ActiveSelf());
    std::vector<std::string> texts;
    // Read after NowTime but before a frame runs. Since "0:03" is among the texts collected, it is
    // a frame that writes it, not NowTime.
    std::string last = countdown.GameCountTimeText->text;
    // At 60 frames a second, four seconds are 240 frames. The loop stops after 239 to show that
    // the stock is still 2, and the single frame after it brings the grant. A count of 3 takes
    // four seconds because GameTime passes through 0 and grants on reaching -1.
    for (int frame = 0; frame < 4 * 60 - 1; ++frame) {
        f.Frames(1);
        if (countdown.GameCountTimeText->text != last) texts.push_back(last = countdown.GameCountTimeText->text);
    }
    EXPECT_EQ(StockOf(PropKind::Hammer), 2);
    f.Frames(1);
    if (countdown.GameCountTimeText->text != last) texts.push_back(countdown.GameCountTimeText->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"0:03", "0:02", "0:01", "0:00"}));
    EXPECT_EQ(StockOf(PropKind::Hammer), 3);
    EXPECT_EQ(countdown.GameTime, -1);
    EXPECT_FALSE(countdown.isStartTime);
    EXPECT_FALSE(countdown.timeBG->ActiveSelf());
    EXPECT_EQ(f.Prefs().GetInt("DeleteStar", -1), 3);
}

TEST(Restock, StartTimeWithNoStoredStartCountsFromTheFullLength) {
    PropsFixture f;
    f.StartUp();
    PropCountdown& countdown = *PropBar::Instance->restockCountdowns[TypeOf(PropKind::Bomb)];
    // The bombs have not run out, so no start moment is stored and the full length is used. The
    // wait of 3.01 s ends just past the third tick: 600 - 3 = 597, which is written to the store
    // too.
    countdown.StartTime(600);
    EXPECT_EQ(countdown.GameTime, 600);
    f.Wait(3.01);
    EXPECT_EQ(countdown.GameTime, 597);
    EXPECT_EQ(f.Prefs().GetInt("DJSGameTimeZhaDan", -1), 597);
}

TEST(Restock, EmptyStockStartsTheCountdownAndTimeAwayCountsAtTheNextStart) {
    PropsFixture f;
    f.Prefs().SetInt("DeleteStar", 1);
    f.StartUp();
    f.LoadBoard(BottomRows({"RRGGYY...."}));
    PropCountdown* countdown = PropBar::Instance->restockCountdowns[TypeOf(PropKind::Hammer)];
    EXPECT_FALSE(countdown->isStartTime);
    f.Rng().ScriptInts({0});
    f.Press("DeleteStarBtn");
    f.Tap(0, 9);
    ASSERT_EQ(StockOf(PropKind::Hammer), 0);
    EXPECT_TRUE(countdown->isStartTime);
    EXPECT_TRUE(countdown->timeBG->ActiveSelf());
    EXPECT_EQ(countdown->GameTime, RestockSeconds(PropKind::Hammer));
    EXPECT_TRUE(f.Prefs().Has("LastTimeDeleteStar"));

    // Closed for five minutes; the countdown goes on with what is left.
    f.game.reset();
    // The clock moves while no game exists, so the time away has to come from the stored start:
    // 600 - 5 * 60 = 300. The old countdown pointer went with the old game and is looked up again
    // after StartUp.
    f.services.Manual()->Advance(std::chrono::minutes(5));
    f.StartUp();
    countdown = PropBar::Instance->restockCountdowns[TypeOf(PropKind::Hammer)];
    EXPECT_TRUE(countdown->isStartTime);
    EXPECT_EQ(countdown->GameTime, 300);
    // As NowTime(3) grants at the end of the fourth second, a count of 300 grants at 301 s. So
    // 299.5 s is still short of it, and 299.5 + 2 = 301.5 s is past it.
    f.Wait(299.5, 0.25);
    EXPECT_EQ(StockOf(PropKind::Hammer), 0);
    f.Wait(2, 0.25);
    EXPECT_EQ(StockOf(PropKind::Hammer), 1);
    EXPECT_FALSE(countdown->timeBG->ActiveSelf());
}

TEST(Restock, StartsOfTheCountdownThatCannotBeCountedFrom) {
    struct Case {
        const char* name;
        std::function<void(PropsFixture&)> store;
    };
    const Case cases[] = {
        {"no number", [](PropsFixture& f) { f.Prefs().SetText("LastTimeDeleteStar", "yesterday"); }},
        {"never stored", [](PropsFixture&) {}},
        {"ahead of the clock",
         [](PropsFixture& f) {
             // The hour is added to the clock the game reads, which need not agree with the
             // machine's.
             auto later = f.services.clock->Now() + std::chrono::hours(1);
             f.Prefs().SetText("LastTimeDeleteStar", std::to_string(plat::ToBinaryLocal(later)));
         }},
    };
    for (const Case& c : cases) {
        PropsFixture f;
        f.Prefs().SetInt("DeleteStar", 0);
        c.store(f);
        f.StartUp();
        PropCountdown* countdown = PropBar::Instance->restockCountdowns[TypeOf(PropKind::Hammer)];
        EXPECT_TRUE(countdown->isStartTime) << c.name;
        EXPECT_EQ(countdown->GameTime, 600) << c.name;
        // No time away, and counted from now on.
        EXPECT_EQ(TrySecondsSince("LastTimeDeleteStar").value_or(-1), 0) << c.name;
    }
}

TEST(Restock, LongAwayTheEmptyPropComesBackAtOnce) {
    PropsFixture f;
    f.Prefs().SetInt("ZdStar", 0);
    f.StartUp();
    f.game.reset();
    f.services.Manual()->Advance(std::chrono::hours(10));
    f.StartUp();
    // The start itself grants nothing; the countdown, already used up, does so on its first
    // second, hence the 1.1 s. Ten hours away still bring a single bomb.
    EXPECT_EQ(StockOf(PropKind::Bomb), 0);
    f.Wait(1.1);
    EXPECT_EQ(StockOf(PropKind::Bomb), 1);
}

TEST(Restock, AGrantWhileCountingClosesTheCountdown) {
    PropsFixture f;
    f.Prefs().SetInt("ChangeColor", 0);
    f.StartUp();
    PropCountdown* countdown = PropBar::Instance->restockCountdowns[TypeOf(PropKind::ColorChange)];
    ASSERT_TRUE(countdown->isStartTime);
    f.Wait(5);
    PropBar::Instance->AddChangeColorNum();
    EXPECT_FALSE(countdown->isStartTime);
    EXPECT_FALSE(countdown->timeBG->ActiveSelf());
    EXPECT_EQ(f.Prefs().GetInt("DJSGameTimeChangeColor", -1), 600);
    // Longer than the full 600 s: had the grant left the countdown running, a second colour change
    // would have arrived by now.
    f.Wait(700, 0.5);
    EXPECT_EQ(StockOf(PropKind::ColorChange), 1);
}

TEST(OfflineTime, ElapsedSinceTheStoredMoments) {
    PropsFixture f;
    f.StartUp();
    auto* manager = OfflineTimeManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetOfflineTimeToInt(TimeType::Second), 0);  // never stored
    f.Host().PostMessage({"OfflineTimeManager", "OnApplicationPause", "true"});
    f.Frames(1);
    ASSERT_TRUE(f.Prefs().Has("LastTime"));
    // 3725 s is 1 h 2 min 5 s. The units are totals, not parts of a clock reading: whole minutes
    // give 62 and not 2, and the double keeps the rest, about 62.083.
    f.services.Manual()->Advance(std::chrono::seconds(3725));
    EXPECT_EQ(manager->GetOfflineTimeToInt(TimeType::Hour), 1);
    EXPECT_EQ(manager->GetOfflineTimeToInt(TimeType::Minute), 62);
    EXPECT_EQ(manager->GetOfflineTimeToInt(TimeType::Second), 3725);
    EXPECT_NEAR(manager->GetOfflineTimeToDouble(TimeType::Minute), 3725.0 / 60, 1e-9);
    EXPECT_EQ(manager->GetOfflineTimeToInt(static_cast<TimeType>(7)), 1);  // any other unit: hours

    // Quitting stores the moment anew, so the 3725 s are gone. A stored text that is no number
    // also counts as no time away.
    manager->OnApplicationQuit();
    EXPECT_EQ(manager->GetOfflineTimeToInt(TimeType::Second), 0);
    f.Prefs().SetText("LastTime", "soon");
    EXPECT_EQ(manager->GetOfflineTimeToInt(TimeType::Second), 0);
    EXPECT_EQ(manager->GetOfflineTimeToIntExchangeStar(TimeType::Second), 0);
}

}  // namespace
}  // namespace gp::testing

namespace gp::testing {
namespace {

// A front end that sleeps until the scene's wake time: the restock countdown still shows
// every second and grants on time, and a still screen (the resume prompt over a stored game)
// with only the countdown running gets a frame when its text changes and no other.
TEST(Restock, ALoopThatSleepsUntilTheWakeTimeSeesEverySecondAndTheGrant) {
    PropsFixture f;
    // A stored score, level and board make the game open with the resume prompt, so they must be
    // in the store before StartUp.
    f.Prefs().SetInt("Score", 300);
    f.Prefs().SetInt("Level", 1);
    f.Prefs().SetInt("GiveHB", 1);  // a returning player: no start red packet
    f.Prefs().SetText("StarColorDate", R"({"colorList":[{"x":9,"y":0,"color":0},{"x":9,"y":1,"color":0}]})");
    f.StartUp();
    tk::Scene& scene = f.game->Scene();
    ASSERT_TRUE(f.WaitUntil([&] { return f.Shown("ContinueGameView"); }));
    PropCountdown& countdown = *PropBar::Instance->restockCountdowns[TypeOf(PropKind::Hammer)];
    // The winners' marquee scrolls for ever and would wake every frame.
    if (tk::Node* marquee = f.Find("PaoMaDengText")) marquee->SetActive(false);
    countdown.NowTime(3);
    // Read straight after NowTime with no frame between, so that whole seconds of elapsed are
    // whole seconds of the countdown.
    const double started = scene.Time();
    std::vector<std::string> texts;
    std::string last = countdown.GameCountTimeText->text;
    // The loop sleeps until the next wake time, as the desktop's does. Other things on the
    // screen wake it too; the countdown must ask for its own seconds, so each text changes
    // on the frame of its whole second, not at whichever wake comes next.
    for (int frames = 0; countdown.isStartTime && frames < 1000; ++frames) {
        // The extra millisecond carries the frame just past the wake time, so rounding cannot
        // leave it short of the tick.
        f.game->Frame(scene.NextWakeTime() - scene.Time() + 0.001);
        if (countdown.GameCountTimeText->text == last) continue;
        texts.push_back(last = countdown.GameCountTimeText->text);
        const double elapsed = scene.Time() - started;
        // A text that changes at 2.001 s is 0.001 late and passes; one at 2.3 s, on some other
        // wake, is 0.3 late and fails. A negative value means it came before its second.
        const double late = elapsed - std::round(elapsed);
        EXPECT_TRUE(late >= 0 && late < 0.01) << last << " came " << late << " s after its second";
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"0:03", "0:02", "0:01", "0:00"}));
    EXPECT_EQ(StockOf(PropKind::Hammer), 3);
}

}  // namespace
}  // namespace gp::testing
