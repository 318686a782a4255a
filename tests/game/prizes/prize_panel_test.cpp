// The prize panel: four free draws and six after a video a day, each stored with its prize
// before the run; the run rests on the slot that shows the prize; the bars, their buttons and
// their stored figures; the ticker.
#include <gtest/gtest.h>

#include <cmath>

#include <regex>

#include "PrizesFixture.h"
#include "prizes/PrizeBars.h"
#include "prizes/PrizePanel.h"

namespace gp::testing {
namespace {

// Opens the prize panel and plays its day of draws. A press on the ring either draws at once or,
// after the fourth draw, asks the host for a video whose "suss" answer makes the draw. A draw
// picks the prize in random, stores the count and the bars' new figures, and then runs the
// highlight until m_isStart falls. Since the panel and its bars take their stored values on
// opening, tests that need a later point in the day write them before OpenPanel.
struct PrizeFixture : PrizesFixture {
    PrizePanel& OpenPanel() {
        Open();
        EXPECT_TRUE(Press("OpenPrizePanel"));
        Frames(1);
        auto* panel = PrizePanel::Instance.Get();
        EXPECT_NE(panel, nullptr);
        Host().TakeCalls();
        return *panel;
    }
    // The result tells whether the press landed, not whether a prize was drawn. On the fifth press
    // it is true while clickCount stays at 4.
    bool Draw() { return Press("PrizePanel/panel/ring/btn"); }
    void RunToEnd(PrizePanel& panel) {
        // The longest schedule, for target 7, has waits of 24 × 0.01 and 0.005 × (1 + … + 31),
        // about 2.7 seconds in all, so a limit of 10 is reached only by a run that is stuck.
        EXPECT_TRUE(WaitUntil([&] { return !panel.m_isStart; }, 10));
    }
};

TEST(PrizePanel, FourFreeDrawsThenTheFifthAsksForAVideo) {
    PrizeFixture f;
    auto& panel = f.OpenPanel();
    EXPECT_EQ(panel.GetNode().Name(), "PrizePanel");
    EXPECT_EQ(panel.titleText->text, "剩余免费次数： 4/4");
    for (int draw = 1; draw <= 4; ++draw) {
        ASSERT_TRUE(f.Draw());
        EXPECT_EQ(panel.clickCount, draw);
        // The count is stored while the highlight still runs, so leaving the game in the middle
        // does not give the draw back.
        EXPECT_EQ(f.Prefs().GetInt("PrizePanelClickCount", -1), draw) << "stored before the run";
        EXPECT_FALSE(panel.isClick);
        // A press during the run does nothing.
        f.Draw();
        EXPECT_EQ(panel.clickCount, draw);
        f.RunToEnd(panel);
    }
    EXPECT_EQ(panel.titleText->text, "剩余看视频抽奖次数： 6/6");
    EXPECT_EQ(panel.btn->sprite, panel.btnSp[1]);

    ASSERT_TRUE(f.Draw());
    // The fifth draw is not counted until the video's answer arrives.
    EXPECT_EQ(panel.clickCount, 4);
    std::vector<plat::HostCall> videos;
    for (const auto& call : f.Host().TakeCalls()) {
        // Either method counts as a request for a video, and the size check below allows one
        // request in total.
        if (call.method == "showVideo" || call.method == "initVideo") videos.push_back(call);
    }
    ASSERT_EQ(videos.size(), 1u);
    // The argument names the object the host sends its VideoCallback to, the same name the test
    // uses in Send below.
    EXPECT_EQ(videos[0].args, std::vector<plat::HostArg>{std::string("PrizePanel")});

    f.Send("PrizePanel", "VideoCallback", "suss");
    EXPECT_EQ(panel.clickCount, 5);
    f.RunToEnd(panel);
    // The answer is spent: a second "suss" draws nothing.
    f.Send("PrizePanel", "VideoCallback", "suss");
    EXPECT_EQ(panel.clickCount, 5);
}

TEST(PrizePanel, TheWinnersStripAlwaysShowsALineAlsoAfterItIsReopenedMidSwap) {
    PrizeFixture f;
    f.OpenPanel();
    auto* strip = f.Find("PrizePanel/panel/PrizeBanner");
    ASSERT_NE(strip, nullptr);
    auto* banner = strip->GetComponent<PrizeBanner>();
    ASSERT_NE(banner, nullptr);
    auto inView = [&] {
        int n = 0;
        for (tk::Text* line : {banner->contentText, banner->contentText_2}) {
            const tk::Vec2 at = line->GetNode().AnchoredPosition();
            // A line counts as in view when it is within one unit of the resting height and almost
            // opaque, so a line that is still sliding or fading does not count.
            n += std::abs(at.y) < 1 && line->color.a > 0.99f;
        }
        return n;
    };
    EXPECT_EQ(inView(), 1);
    // The first swap starts at 5 seconds and takes two, so at 6 both lines are on their way when
    // the panel closes.
    f.Wait(6);  // in the middle of a swap
    f.Press("PrizePanel/panel/closeBtn");
    f.Frames(1);
    ASSERT_TRUE(f.Press("OpenPrizePanel"));
    for (double t = 0; t < 16; t += 0.5) {
        f.Wait(0.5);
        // Lines are in view but for the two seconds of each swap.
        const double sinceSwap = std::fmod(t + 0.5, 5.0);
        // Samples come every half second. At 5.5 the swap is 0.5 seconds old and the sample is
        // skipped, while at 7.5 the value is 2.5 and one line must be at rest. The extra 0.01 also
        // skips the moment when the swap is just ending.
        if (sinceSwap < 0.01 || sinceSwap > 2.01) {
            EXPECT_EQ(inView(), 1) << "at " << t + 0.5 << " s";
        }
    }
}

TEST(PrizePanel, AVideoAnswerItDidNotAskForOrAFailedOneDrawsNothing) {
    PrizeFixture f;
    // Without the matching day the stored count would be taken for an old one and start again from
    // 0.
    f.Prefs().SetInt("PrizePanelDay", 1);
    f.Prefs().SetInt("PrizePanelClickCount", 4);
    auto& panel = f.OpenPanel();
    f.Send("PrizePanel", "VideoCallback", "suss");
    EXPECT_EQ(panel.clickCount, 4);

    ASSERT_TRUE(f.Draw());
    f.Send("PrizePanel", "VideoCallback", "false");
    EXPECT_EQ(f.TakeToast(), "奖励领取失败");
    // The failed answer has used up the request, so a late success for it must not draw.
    f.Send("PrizePanel", "VideoCallback", "suss");
    EXPECT_EQ(panel.clickCount, 4);
    EXPECT_EQ(f.Prefs().GetInt("PrizePanelClickCount", -1), 4);
}

TEST(PrizePanel, TenDrawsADayAndANewDayGivesTenAgain) {
    PrizeFixture f;
    f.Prefs().SetInt("PrizePanelDay", 1);
    f.Prefs().SetInt("PrizePanelClickCount", 10);
    auto& panel = f.OpenPanel();
    EXPECT_EQ(panel.titleText->text, "剩余看视频抽奖次数： 0/6");
    f.Draw();
    // With ten draws spent the press asks for no video, so this answer has no request to meet.
    f.Send("PrizePanel", "VideoCallback", "suss");
    EXPECT_EQ(panel.clickCount, 10);
    EXPECT_EQ(f.Calls("showVideo"), 0);

    f.Press("PrizePanel/panel/closeBtn");
    f.NextDay();
    ASSERT_TRUE(f.Press("OpenPrizePanel"));
    f.Frames(1);
    // Closing hides the panel and keeps the object, so the same reference sees the count reset
    // when it is opened on the new day.
    EXPECT_EQ(panel.clickCount, 0);
    EXPECT_EQ(panel.titleText->text, "剩余免费次数： 4/4");
    EXPECT_EQ(f.Prefs().GetInt("PrizePanelDay", -1), 2);
    EXPECT_EQ(f.Prefs().GetInt("PrizePanelClickCount", -1), 0);
}

TEST(PrizePanel, TheRunRestsOnTheSlotShowingThePrizeWhichTheBarsStoredAtTheDraw) {
    PrizeFixture f;
    auto& panel = f.OpenPanel();
    for (int draw = 0; draw < 4; ++draw) {
        // Both figures are read before the press, because the draw adds its gain at once.
        const float cashBefore = panel.prize_HbProgress->money;
        const float phoneBefore = panel.prize_PhoneProgress->phone;
        ASSERT_TRUE(f.Draw());
        const int prize = panel.random;
        // Stored with the draw, shown when the run ends.
        EXPECT_FLOAT_EQ(f.Prefs().GetFloat("Prize_HbProgressMoney", 0), cashBefore + prizes::CashGain(prize));
        EXPECT_FLOAT_EQ(f.Prefs().GetFloat("Prize_PhoneProgressphone", 0), phoneBefore + prizes::PhoneGain(prize));
        f.RunToEnd(panel);
        // index is where the highlight stopped and prize is what was stored. If the two disagreed,
        // the player would see one prize and get another.
        EXPECT_EQ(PrizePanel::PrizeShownAt(panel.index), prize);
        for (int k = 0; k < 8; ++k) {
            // Exactly one slot, the resting one, keeps the lit sprite. The other seven must have
            // been switched back as the run passed them.
            EXPECT_EQ(panel.rewardList[static_cast<std::size_t>(k)]->sprite, panel.btnSprit[k == panel.index ? 1 : 0]);
        }
    }
}

TEST(PrizePanel, AHighCashBarGivesOnlyPhonePrizesOrNothing) {
    PrizeFixture f;
    f.Prefs().SetFloat("Prize_HbProgressMoney", 95);
    f.Prefs().SetFloat("Prize_PhoneProgressphone", 10);
    auto& panel = f.OpenPanel();
    for (int draw = 0; draw < 4; ++draw) {
        ASSERT_TRUE(f.Draw());
        // Cash at 95 with phone at 10 selects the table whose chances lie on prizes 1, 3, 5 and 7.
        // None of these adds cash, so the bar stays at 95 through all four draws.
        EXPECT_TRUE(panel.random == 1 || panel.random == 3 || panel.random == 5 || panel.random == 7) << panel.random;
        f.RunToEnd(panel);
    }
    EXPECT_FLOAT_EQ(panel.prize_HbProgress->money, 95);
}

TEST(PrizePanel, StoredBarFiguresShowAsTheyShouldAndBadOnesReadAsZero) {
    struct Case {
        float stored;
        const char* cash;
        const char* phone;
    };
    for (const Case& c : std::vector<Case>{{0.3f, "0.3/100", "0.3/100"}, {10, "10/100", "10/100"}, {0, "0/100", "0/100"},
                                           {-4, "0/100", "0/100"}}) {
        // A new game for each case, since the bars read their stored figures when the panel opens.
        PrizeFixture f;
        f.Prefs().SetFloat("Prize_HbProgressMoney", c.stored);
        f.Prefs().SetFloat("Prize_PhoneProgressphone", c.stored);
        auto& panel = f.OpenPanel();
        EXPECT_EQ(panel.prize_HbProgress->text_Progress->text, c.cash) << c.stored;
        EXPECT_EQ(panel.prize_PhoneProgress->text_Progress->text, c.phone) << c.stored;
    }
}

TEST(PrizePanel, TheBarButtonsSayWhatIsMissingAndAFullPhoneBarOpensTheAddressForm) {
    PrizeFixture f;
    // One short of the 100 the button asks for.
    f.Prefs().SetFloat("Prize_PhoneProgressphone", 99);
    f.OpenPanel();
    ASSERT_TRUE(f.Press("PrizePanel/panel/Prize_HbProgress/OnTiXianClick"));
    EXPECT_EQ(f.TakeToast(), "未达到提现要求");
    ASSERT_TRUE(f.Press("PrizePanel/panel/Prize_PhoneProgress/OnAddressClick"));
    EXPECT_EQ(f.TakeToast(), "请先集齐手机碎片");

    // A full bar: the address form shows (here a stand-in object of that name).
    PrizePanel::Instance->prize_PhoneProgress->phone = 100;
    tk::Node& form = f.View().GetNode().Parent()->AddChild("AddressUI");
    // Hidden first, so that finding it active below proves the button opened it.
    form.SetActive(false);
    ASSERT_TRUE(f.Press("PrizePanel/panel/Prize_PhoneProgress/OnAddressClick"));
    EXPECT_EQ(f.TakeToast(), "");
    EXPECT_TRUE(form.ActiveSelf());
}

TEST(PrizePanel, TheTickerShowsWinnerLinesAndSwapsThemEveryFiveSeconds) {
    PrizeFixture f;
    f.OpenPanel();
    tk::Node* line1 = f.Find("PrizePanel/panel/PrizeBanner/contentText");
    tk::Node* line2 = f.Find("PrizePanel/panel/PrizeBanner/contentText_2");
    ASSERT_TRUE(line1 && line2);
    // The id shows four digits without a zero, then four literal stars, and one of the two prizes.
    const std::regex pattern("用户id [1-9]{4}\\*\\*\\*\\*(提现100元|获得华为P40 Pro一台)");
    EXPECT_TRUE(std::regex_match(line1->GetComponent<tk::Text>()->text, pattern));
    EXPECT_FLOAT_EQ(line2->AnchoredPosition().y, -70);
    // Five seconds of rest and two of swapping, with 0.1 to spare for the last frame.
    f.Wait(7.1);
    EXPECT_NEAR(line2->AnchoredPosition().y, 0, 0.5);
    EXPECT_NEAR(line1->AnchoredPosition().y, -70, 0.5);
    // At 14.1 seconds the second swap, from 10 to 12, is over and the third has not begun, so the
    // lines have changed places again.
    f.Wait(7);
    EXPECT_NEAR(line1->AnchoredPosition().y, 0, 0.5);
    EXPECT_NEAR(line2->AnchoredPosition().y, -70, 0.5);
}

}  // namespace
}  // namespace gp::testing

namespace gp::testing {
namespace {

TEST(PrizePanel, ARingWithoutEightSlotsRefusesToDraw) {
    PrizeFixture f;
    auto& panel = f.OpenPanel();
    panel.rewardList.pop_back();
    f.Draw();
    EXPECT_EQ(panel.clickCount, 0);
    EXPECT_TRUE(panel.isClick);
    // Opening the panel wrote the 0. The refused draw must leave it there, or a day's draw would
    // be lost without a prize.
    EXPECT_EQ(f.Prefs().GetInt("PrizePanelClickCount", -1), 0);
}

}  // namespace
}  // namespace gp::testing
