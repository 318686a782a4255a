// The lucky turntable: the video and the host's coin answer start the spin, the wheel stops
// on a sector of the paid class, spins are counted, stored and refilled each day, and a
// closed or failed request leaves no coin route behind.
#include <gtest/gtest.h>

#include <cmath>

#include "PrizesFixture.h"
#include "prizes/LuckyTurntable.h"
#include "redpacket/RewardPanel.h"

namespace gp::testing {
namespace {

// Drives the wheel through its real button and host messages, or calls OnStartClick with a coin
// amount where the video does not matter. A press on the button sets the receiver's modularType to
// 2, the coin answer sets it back to 0 and starts the spin, and the state then goes from Prepared
// through End to None. The tests step the game frame by frame and read rotationZ, so the resting
// angle counts only once the state is None again. The spins left live in the stored ChangeNum and
// ChangeNumDay, which is why tests that need a certain count store both before they open the
// wheel.
struct TurntableFixture : PrizesFixture {
    LuckyTurntable& OpenWheel(GameOptions options = {}) {
        Open(options);
        EXPECT_TRUE(Press("OpenLuckyTurntable"));
        Frames(1);
        auto* wheel = LuckyTurntable::Instance.Get();
        EXPECT_NE(wheel, nullptr);
        return *wheel;
    }
    // Until the wheel rests; the seconds it took.
    double SpinToRest(LuckyTurntable& wheel) {
        double t = 0;
        // The limit of 30 simulated seconds keeps a wheel that does not come to rest from hanging
        // the test run. The caller then gets about 30 back, and its own checks have to notice.
        while (wheel.CurState() != LuckyTurntable::State::None && t < 30) {
            Frames(1);
            t += 1.0 / 60;
        }
        return t;
    }
    // fmod keeps the sign of its input, so one call is not enough for a wheel that turns towards
    // negative z. For −1040 the inner fmod gives −320, adding 360 gives 40, and the outer one
    // leaves 40.
    static float Mod360(float z) { return std::fmod(std::fmod(z, 360.0f) + 360.0f, 360.0f); }
};

TEST(LuckyTurntable, TheVideosCoinAnswerSpinsTheWheelOntoTheClassItPaid) {
    TurntableFixture f;
    auto& wheel = f.OpenWheel();
    EXPECT_EQ(wheel.GetNode().Name(), "LuckyTurntable");
    EXPECT_EQ(f.View().hbtypes, 1);
    EXPECT_EQ(wheel.changesNum->text, "今日剩余10次");

    ASSERT_TRUE(f.Press("LuckyTurntable/main/btnStart"));
    auto calls = f.Host().TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "playRewardedVideo");
    EXPECT_EQ(calls[0].args, std::vector<plat::HostArg>{2});
    EXPECT_EQ(f.Receiver().modularType, 2);
    // Asking for the video must not move the wheel or spend a spin, because the answer may fail or
    // not come.
    EXPECT_EQ(wheel.CurState(), LuckyTurntable::State::None);

    f.PayVideo(150);
    EXPECT_EQ(wheel.CurState(), LuckyTurntable::State::Prepared);
    EXPECT_EQ(wheel.rewardtype, 1);
    EXPECT_FALSE(wheel.btnStart->interactable);
    // The spin is spent and stored when it starts, not when the wheel rests, so leaving the game
    // during the spin does not give it back.
    EXPECT_EQ(wheel.changesNum->text, "今日剩余9次");
    EXPECT_EQ(f.Prefs().GetInt("ChangeNum", -1), 9);
    EXPECT_EQ(f.Receiver().modularType, 0);

    const double seconds = f.SpinToRest(wheel);
    EXPECT_GT(seconds, 2.0);
    // The wheel rests at minus its stop angle, so the angle is 360 less the wrapped z. A stop at
    // 320 rests at z 40 and reads back as 360 − 40 = 320, which is sector 2.
    const int sector = prizes::SectorOfAngle(360 - TurntableFixture::Mod360(wheel.node->rotationZ));
    EXPECT_EQ(prizes::SectorClass(sector), prizes::RewardClass::Medium);
    EXPECT_TRUE(wheel.btnStart->interactable);
    EXPECT_EQ(wheel.light_Img->sprite, wheel.noLight);
}

TEST(LuckyTurntable, TheClassFollowsTheCoinsAtTheEdgesOfEachRange) {
    TurntableFixture f;
    auto& wheel = f.OpenWheel();
    for (auto [coins, expected] : std::vector<std::pair<int, int>>{{100, 0}, {101, 1}, {200, 1}, {201, 2}}) {
        // Calling OnStartClick directly skips the video. The four spins fit into the day's ten,
        // and each has to rest before its angle is read.
        wheel.OnStartClick(coins);
        EXPECT_EQ(wheel.rewardtype, expected) << coins;
        f.SpinToRest(wheel);
        const int sector = prizes::SectorOfAngle(360 - TurntableFixture::Mod360(wheel.node->rotationZ));
        EXPECT_EQ(static_cast<int>(prizes::SectorClass(sector)), expected) << coins;
    }
}

TEST(LuckyTurntable, TheStopTurnsMoreThanOneAndAtMostTwoTurnsAndRestsAtMinusTheAngle) {
    // Angle 0 (small, first) and 320 (large, second).
    for (auto [coins, pick, a, rest] : std::vector<std::tuple<int, int, float, float>>{{50, 0, 0, 0}, {500, 1, 320, 40}}) {
        TurntableFixture f;
        auto& wheel = f.OpenWheel();
        // Queued before the start so that the spin's draw of a stop angle takes it. With a random
        // pick, the expected angle and rest could not be fixed in the table above.
        f.Rng().ScriptInts({pick});
        wheel.OnStartClick(coins);
        float stopStart = 0;
        while (wheel.CurState() != LuckyTurntable::State::None) {
            const bool wasPrepared = wheel.CurState() == LuckyTurntable::State::Prepared;
            f.Frames(1);
            // Catches z in the frame where the state changes from Prepared to End, which is where
            // the final turn to the stop angle begins.
            if (wasPrepared && wheel.CurState() == LuckyTurntable::State::End) stopStart = wheel.node->rotationZ;
        }
        const float turned = stopStart - wheel.node->rotationZ;
        // The final turn starts from a z read clockwise, in (−360, 0], and ends at −(720 + a). For
        // a = 320 the end is −1040, so a start at −100 turns 940 degrees, inside the range from
        // 680 to 1080.
        EXPECT_GT(turned, 360 + a - 1e-3f) << coins;
        EXPECT_LE(turned, 720 + a + 1e-3f) << coins;
        EXPECT_NEAR(TurntableFixture::Mod360(wheel.node->rotationZ), rest, 1e-3) << coins;
    }
}

TEST(LuckyTurntable, AccelerationReachesFullSpeedInItsTimeAndAtOnceWithoutOne) {
    for (float accel : {1.0f, 0.0f, -1.0f}) {
        TurntableFixture f;
        auto& wheel = f.OpenWheel();
        wheel.AcceleateTime = accel;
        wheel.OnStartClick(10);
        const float before = wheel.node->rotationZ;
        f.Frames(1);
        // z falls while the wheel turns, so the earlier reading minus the later one is positive.
        const float firstFrame = before - wheel.node->rotationZ;
        if (accel > 0) {
            // Full speed is 600 degrees a second, or 10 in a frame. With a ramp of one second the
            // first frame has reached 1/60 of that, about 0.17 degrees.
            EXPECT_NEAR(firstFrame, 600.0f / 60 * (1.0f / 60), 0.01f);
            f.Wait(1.0);
        } else {
            // A ramp time of zero or less means full speed from the first frame, so it must not
            // end up as a divisor.
            EXPECT_NEAR(firstFrame, 600.0f / 60, 0.01f) << accel;
        }
        const float at = wheel.node->rotationZ;
        f.Frames(1);
        EXPECT_NEAR(at - wheel.node->rotationZ, 10.0f, 0.01f) << accel;
    }
}

TEST(LuckyTurntable, TenSpinsADayAreCountedStoredAndRefilledTheNextDay) {
    TurntableFixture f;
    f.Prefs().SetInt("GiveHB", 1);  // no start red packet over everything
    auto& wheel = f.OpenWheel();
    for (int spin = 0; spin < 10; ++spin) {
        wheel.OnStartClick(10);
        EXPECT_EQ(wheel.changes, 9 - spin);
        f.SpinToRest(wheel);
    }
    EXPECT_EQ(wheel.changesNum->text, "今日剩余0次");
    f.TakeToast();
    // Empties the toast and the host calls of the ten spins, so that the checks below see just the
    // eleventh press.
    f.Host().TakeCalls();
    ASSERT_TRUE(f.Press("LuckyTurntable/main/btnStart"));
    EXPECT_EQ(f.Calls("playRewardedVideo"), 0);
    EXPECT_FALSE(f.TakeToast().empty());
    EXPECT_EQ(f.Receiver().modularType, 0);

    // A restart keeps the count of the day.
    f.game.reset();
    // The stored values outlive the game object, so the new game finds a count of 0 for the same
    // day and must not refill it.
    f.Open();
    ASSERT_TRUE(f.Press("OpenLuckyTurntable"));
    f.Frames(1);
    // Read through Instance, because wheel still refers to the panel of the game that was
    // destroyed above.
    EXPECT_EQ(LuckyTurntable::Instance->changes, 0);

    f.Press("LuckyTurntable/main/back");
    f.Wait(1);
    f.NextDay();
    ASSERT_TRUE(f.Press("OpenLuckyTurntable"));
    f.Frames(1);
    EXPECT_EQ(LuckyTurntable::Instance->changes, 10);
    EXPECT_EQ(LuckyTurntable::Instance->changesNum->text, "今日剩余10次");
    EXPECT_EQ(f.Prefs().GetInt("ChangeNum", -1), 10);
    // The stored day goes from 1 to 2 after 24 hours. It is this change that refills the count
    // when the wheel is opened.
    EXPECT_EQ(f.Prefs().GetInt("ChangeNumDay", -1), 2);
}

TEST(LuckyTurntable, ACoinAnswerWithNoSpinLeftOrABadCountDoesNotSpin) {
    TurntableFixture f;
    f.Prefs().SetInt("ChangeNum", 0);
    // The day has to be stored with the count. A count of 0 that belongs to another day would be
    // refilled to ten on opening.
    f.Prefs().SetInt("ChangeNumDay", 1);
    auto& wheel = f.OpenWheel();
    EXPECT_EQ(wheel.changes, 0);
    wheel.OnStartClick(150);
    EXPECT_EQ(wheel.CurState(), LuckyTurntable::State::None);
    EXPECT_EQ(f.Prefs().GetInt("ChangeNum", -1), 0);

    // With spins left again, a refusal below can come only from the coin amount. The large one
    // still fits an int, so it is turned down by a limit and not by overflow.
    wheel.changes = 5;
    for (int coins : {-5, 2'000'000'000}) {
        wheel.OnStartClick(coins);
        EXPECT_EQ(wheel.CurState(), LuckyTurntable::State::None) << coins;
        EXPECT_EQ(wheel.changes, 5);
    }
}

TEST(LuckyTurntable, ClosingWhileItSpinsHidesItAndClearsTheFlagsAndTheRoute) {
    TurntableFixture f;
    auto& wheel = f.OpenWheel();
    ASSERT_TRUE(f.Press("LuckyTurntable/main/btnStart"));
    f.PayVideo(150);
    f.Wait(0.5);
    ASSERT_TRUE(f.Press("LuckyTurntable/main/back"));
    EXPECT_EQ(f.View().hbtypes, 0);
    f.Wait(0.5);
    EXPECT_FALSE(wheel.GetNode().ActiveSelf());

    // Asked for, then closed before the answer: the answer goes to the ordinary reward panel.
    ASSERT_TRUE(f.Press("OpenLuckyTurntable"));
    // Lets a spin left over from before the close finish, and returns at once if the wheel is
    // already idle.
    f.SpinToRest(wheel);
    ASSERT_TRUE(f.Press("LuckyTurntable/main/btnStart"));
    EXPECT_EQ(f.Receiver().modularType, 2);
    ASSERT_TRUE(f.Press("LuckyTurntable/main/back"));
    EXPECT_EQ(f.Receiver().modularType, 0);
}

TEST(LuckyTurntable, AFailedVideoLeavesNoRouteAndAnErrorSaysSo) {
    for (const char* status : {"false", "no ad", "error"}) {
        TurntableFixture f;
        auto& wheel = f.OpenWheel();
        ASSERT_TRUE(f.Press("LuckyTurntable/main/btnStart"));
        // Drops a toast the press itself may have shown, so the check below sees the one from the
        // failed answer.
        f.TakeToast();
        f.Send("AndroidCallBack", "onVideoCoinsCallBack", status);
        EXPECT_EQ(f.Receiver().modularType, 0) << status;
        EXPECT_EQ(f.TakeToast(), std::string(status) == "error" ? "奖励领取失败" : "") << status;
        // A later ordinary video's coins do not spin the wheel.
        f.PayVideo(150);
        EXPECT_EQ(wheel.CurState(), LuckyTurntable::State::None) << status;
        // Still ten: a request that failed costs no spin.
        EXPECT_EQ(wheel.changes, 10);
    }
}

TEST(LuckyTurntable, AVideoCallbackSpinsOnlyWhenTheWheelAskedForIt) {
    TurntableFixture f;
    auto& wheel = f.OpenWheel();
    f.Send("LuckyTurntable", "VideoCallback", "suss");
    EXPECT_EQ(wheel.CurState(), LuckyTurntable::State::None);
    ASSERT_TRUE(f.Press("LuckyTurntable/main/btnStart"));
    f.Send("LuckyTurntable", "VideoCallback", "suss");
    EXPECT_EQ(wheel.CurState(), LuckyTurntable::State::Prepared);
    // This answer carries no coin amount, and the wheel then spins for the small class.
    EXPECT_EQ(wheel.rewardtype, 0);
}

TEST(LuckyTurntable, TestModeSpinsAtOnceAsForOneHundredCoins) {
    TurntableFixture f;
    GameOptions options;
    options.testMode = true;
    auto& wheel = f.OpenWheel(options);
    ASSERT_TRUE(f.Press("LuckyTurntable/main/btnStart"));
    EXPECT_EQ(f.Calls("playRewardedVideo"), 0);
    EXPECT_EQ(wheel.CurState(), LuckyTurntable::State::Prepared);
    // One hundred is the upper edge of the small class, hence 0.
    EXPECT_EQ(wheel.rewardtype, 0);
}

}  // namespace
}  // namespace gp::testing

namespace gp::testing {
namespace {

TEST(LuckyTurntable, EverySpinsResultComesToTheFrontOverTheWheel) {
    TurntableFixture f;
    f.Prefs().SetInt("GiveHB", 1);  // no start red packet over everything
    auto& wheel = f.OpenWheel();
    for (int spin = 0; spin < 2; ++spin) {
        ASSERT_TRUE(f.Press("LuckyTurntable/main/btnStart")) << spin;
        f.PayVideo(150);
        f.SpinToRest(wheel);
        f.Wait(0.5);  // the open animation
        auto* panel = RewardPanel::Instance.Get();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->GetNode().ActiveInHierarchy()) << spin;
        EXPECT_TRUE(panel->bg->ActiveSelf()) << "the backdrop comes with it, spin " << spin;
        // The second result reuses the panel the first one was shown in.
        ASSERT_TRUE(f.Reachable(panel->okBtn)) << "spin " << spin;
        panel->okBtn->Press();
        f.Wait(0.5);
        EXPECT_FALSE(panel->GetNode().ActiveSelf());
    }
}

}  // namespace
}  // namespace gp::testing
