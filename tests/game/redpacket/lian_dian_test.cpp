// The tap red packet: a cycle of eight taps with its sounds and payment, the second red
// packet, the 99-yuan cap, the daily cycle limit by server day, and the configuration.
#include <gtest/gtest.h>

#include "ClockFixture.h"
#include "app/StarMainMenuView.h"
#include "app/T.h"
#include "platform/core/Random.h"
#include "platform/core/SilentSoundPlayer.h"
#include "redpacket/LianDianHB.h"

namespace gp::testing {
namespace {

// Plays the tap red packet in a running game on a manual clock, with the random draws scripted so
// that the tap showing the second packet is known. Presses go through the real button, and results
// are read from the stored preferences, the progress image, the recorded sounds and the toast.
// Each test starts the game and lets two frames pass before tapping, since the day check in them
// may reset the cycle count.
struct TapFixture : ClockFixture {
    LianDianHB& Tapper() { return *LianDianHB::Instance.Get(); }
    // Taps `n` times with draws that never show the second red packet early.
    void Taps(int n) {
        for (int i = 0; i < n; ++i) {
            // One draw is scripted for each tap; 10 lies above the default chance of 0.3, which
            // wins on 1 to 3.
            Rng().ScriptInts({10});
            ASSERT_TRUE(Press("LianDianHB"));
        }
    }
};

TEST(TapRedPacket, EightTapsPlayTheClimbingSoundsAndPayOneCycleWithTheIconsFlyingToTheBalance) {
    TapFixture f;
    f.StartUp();
    f.Frames(2);  // the day check
    // Throws away the sounds of starting up, so the next record holds the taps alone.
    f.Sound().TakeRecord();
    f.Taps(8);
    std::vector<std::string> sounds;
    for (const std::string& s : f.Sound().TakeRecord()) {
        // The prefix is 27 characters long, which leaves the bare clip number.
        if (s.rfind("Resources://Music/Liandian/", 0) == 0) sounds.push_back(s.substr(27));
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    // Stored with the cycle count the moment the cycle completes.
    EXPECT_FLOAT_EQ(f.Prefs().GetFloat("playerYuE", 0), 0.0015f);
    EXPECT_EQ(f.Prefs().GetInt("RewardHbCounts", 0), 1);
    // The bar is empty again because the eighth tap both completes the cycle and begins the next.
    EXPECT_FLOAT_EQ(f.Tapper().JinDu_Img->fillAmount, 0);
    f.Wait(0.25);
    EXPECT_NE(f.Find("hbIcon"), nullptr);
    // Five icons 0.1 s apart, half a second each.
    f.Wait(0.7);
    EXPECT_EQ(f.Find("hbIcon"), nullptr);
    EXPECT_FLOAT_EQ(T.playerYuE, 0.0015f);
}

TEST(TapRedPacket, TheSecondRedPacketShowsOnTheSeventhTapAndPaysItsOwnAmount) {
    TapFixture f;
    f.StartUp();
    f.Frames(2);
    f.Taps(6);
    EXPECT_FALSE(f.Shown("LianDianRewardView"));
    f.Taps(1);
    ASSERT_TRUE(f.Shown("LianDianRewardView"));
    ASSERT_TRUE(f.Press("LianDianRewardView/btn"));
    EXPECT_FALSE(f.Shown("LianDianRewardView"));
    // The packet pays 0.003 at once, before the cycle is done; the eighth tap then adds the usual
    // 0.0015 to make 0.0045.
    EXPECT_FLOAT_EQ(f.Prefs().GetFloat("playerYuE", 0), 0.003f);
    f.Taps(1);
    EXPECT_FLOAT_EQ(f.Prefs().GetFloat("playerYuE", 0), 0.0045f);
}

TEST(TapRedPacket, ABalanceOf99PaysNothingAndNeverShowsTheSecondRedPacket) {
    TapFixture f;
    // Stored before StartUp so that the game begins with this balance.
    f.Prefs().SetFloat("playerYuE", 99);
    f.StartUp();
    f.Frames(2);
    for (int i = 0; i < 8; ++i) {
        // A draw of 1 would win from the second tap on, so here only the balance can hold the
        // packet back.
        f.Rng().ScriptInts({1});
        ASSERT_TRUE(f.Press("LianDianHB"));
        EXPECT_FALSE(f.Shown("LianDianRewardView"));
    }
    EXPECT_FLOAT_EQ(f.Prefs().GetFloat("playerYuE", 0), 99);
    EXPECT_EQ(f.Prefs().GetInt("RewardHbCounts", 0), 1);
}

TEST(TapRedPacket, TheEleventhCycleOfAServerDayIsRefusedAndANewDayResetsTheCount) {
    TapFixture f;
    f.Prefs().SetInt("RewardHbCounts", 10);
    // Marks the ten cycles as made today; without the date the day check could treat them as old
    // and reset the count.
    f.Prefs().SetText("ServerTimeNowLianDianHB", f.Today());
    f.StartUp();
    f.Frames(2);
    f.TakeToast();
    ASSERT_TRUE(f.Press("LianDianHB"));
    EXPECT_EQ(f.TakeToast(), "今日连点次数太多，明天再来试试吧");
    EXPECT_FLOAT_EQ(f.Tapper().JinDu_Img->fillAmount, 0);

    f.Clock().Advance(std::chrono::hours(24));
    f.Restart();
    f.Frames(2);
    EXPECT_EQ(f.Tapper().rewardHbCounts, 0);
    EXPECT_EQ(f.Prefs().GetInt("RewardHbCounts", -1), 0);
    f.Taps(1);
    // One tap of eight fills 0.125, which shows the tap was accepted after the reset.
    EXPECT_FLOAT_EQ(f.Tapper().JinDu_Img->fillAmount, 0.125f);
}

TEST(TapRedPacket, TheAmountsComeFromALoadedConfigurationDocument) {
    TapFixture f;
    f.StartUp();
    f.Frames(2);
    auto* menu = StarMainMenuView::Instance.Get();
    ASSERT_NE(menu, nullptr);
    // The document is placed where LoadJson reads it, then loaded by hand. The reward of -3 is out
    // of range, so reward_2 keeps 0.003 while the other members change.
    menu->meiRiFenHongDate =
        R"({"clickredpack":{"type1":{"reward":0.01,"limittimes":1},"type2":{"reward":-3,"chance":0.9}}})";
    f.Tapper().LoadJson();
    EXPECT_FLOAT_EQ(f.Tapper().reward_1, 0.01f);
    EXPECT_FLOAT_EQ(f.Tapper().reward_2, 0.003f);
    EXPECT_EQ(f.Tapper().limittimes, 1);
    EXPECT_FLOAT_EQ(f.Tapper().chance, 0.9f);
    // With a limit of one cycle, these eight taps use up the day and the next press is refused.
    f.Taps(8);
    EXPECT_FLOAT_EQ(f.Prefs().GetFloat("playerYuE", 0), 0.01f);
    f.TakeToast();
    ASSERT_TRUE(f.Press("LianDianHB"));
    EXPECT_EQ(f.TakeToast(), "今日连点次数太多，明天再来试试吧");
}

}  // namespace
}  // namespace gp::testing
