// Level milestones: which level makes which milestone due, the stored record, and the flow
// from a passed level through the tip marker to a claim paid by the plain red-packet panel.
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "board/GameNumerical.h"
#include "daily/MilestoneRules.h"
#include "daily/TargetReward.h"
#include "platform/core/PrefStore.h"
#include "redpacket/GiveHBPanel.h"

namespace gp::testing {
namespace {

using namespace milestones;

// A milestone falls due on the level reached after its target, and its state then goes from
// kNotMet through kClaimable to kClaimed in the TargetReward record. Beside the record, a
// LevelTrue key marks a paid claim and TipsIsOpen holds the marker on the entry. The first two
// tests check the plain rules; the others drive TargetReward::IsComplete or a played level, then
// press the panel's buttons and compare the stored keys with what is shown.
TEST(MilestoneRules, TheLevelReachedAfterEachTargetMakesItDue) {
    struct Case {
        int newLevel;
        int due;
    };
    // Each due level is its target plus one: 6 for level 5, 301 for level 300. The match is exact,
    // so 5, 7 and 302 make nothing due.
    for (const Case& c : {Case{6, 0}, Case{11, 1}, Case{26, 2}, Case{51, 3}, Case{101, 4}, Case{301, 5}, Case{5, -1},
                          Case{7, -1}, Case{1, -1}, Case{0, -1}, Case{302, -1}}) {
        EXPECT_EQ(DueMilestone(c.newLevel), c.due) << c.newLevel;
    }
    EXPECT_TRUE(MayBecomeClaimable(kNotMet, 0));
    EXPECT_FALSE(MayBecomeClaimable(kNotMet, 1));  // claimed before: the record was lost
    EXPECT_FALSE(MayBecomeClaimable(kClaimable, 0));
    EXPECT_FALSE(MayBecomeClaimable(kClaimed, 0));
    EXPECT_FLOAT_EQ(BarFill(5, 0), 0);
    // The target comes first, then the levels passed: 2 of 5 fills 0.4, and 40 of 5 stops at 1.
    EXPECT_FLOAT_EQ(BarFill(5, 2), 0.4f);
    EXPECT_FLOAT_EQ(BarFill(5, 40), 1);
    EXPECT_EQ(ProgressLabel(3, 5),
              "<color=#5B225F>完成关卡</color><color=#51BA32> 3</color><color=#a541aa>/5</color>");
}

TEST(MilestoneRules, StoredRecordReadsDefaultsWhereItIsBad) {
    States states{1, 2, 0, 0, 1, 0};
    EXPECT_EQ(ParseStates(StatesJson(states)), states);
    EXPECT_EQ(StatesJson(States{}), R"({"targetItems":[{"state":0},{"state":0},{"state":0},{"state":0},{"state":0},{"state":0}]})");
    struct Case {
        const char* text;
        States expected;
    };
    // A bad entry reads as 0 in its own place and does not shift its neighbours, so the 2 stays
    // first. A list that is too short is filled up with 0.
    for (const Case& c : {Case{"", {}}, Case{"not json", {}}, Case{"[1,2]", {}}, Case{R"({"targetItems":5})", {}},
                          Case{R"({"targetItems":[{"state":2},{"state":7},{"state":-1},{"state":"1"},{},{"state":1.5}]})",
                               {2, 0, 0, 0, 0, 0}},
                          Case{R"({"targetItems":[{"state":1}]})", {1, 0, 0, 0, 0, 0}}}) {
        EXPECT_EQ(ParseStates(c.text), c.expected) << c.text;
    }
}

// The board's only blocks are two of one colour at the bottom left, so a single tap at column 0,
// row 9 empties it and ends the level.
std::string PairAtBottom() {
    std::string board;
    for (int i = 0; i < 9; ++i) board += "..........\n";
    return board + "RR........\n";
}

struct MilestoneFixture : GameFixture {
    // Passes regular level `level` through the verdict.
    void PassLevel(int level) {
        View().m_context->level = level;
        T.level = level;
        View().isspecillevel = false;
        LoadBoard(PairAtBottom());
        // Starts 20 points short of the finish, so the level is passed by what the tap brings in
        // and not by the score set here.
        View().m_context->score = static_cast<int>(GameNumerical::GetFinishScore(level)) - 20;
        Tap(0, 9);
        Wait(2);
    }
    // With no record stored this gives six times kNotMet, so it can be called before anything was
    // claimed.
    States Stored() { return ParseStates(Prefs().GetText("TargetReward", "")); }
};

TEST(Milestones, PassingLevelFiveMakesTheFirstClaimableAndTheClaimPaysThroughThePlainPanel) {
    MilestoneFixture f;
    f.StartUp();
    EXPECT_FALSE(f.Shown("OpenTargetReward/tip"));
    f.PassLevel(5);
    EXPECT_EQ(f.View().m_context->level, 6);
    EXPECT_EQ(f.Stored()[0], kClaimable);
    EXPECT_EQ(f.Prefs().GetText("TipsIsOpen", ""), "True");
    EXPECT_TRUE(f.Shown("OpenTargetReward/tip"));
    // Five levels passed are 5/5 for the first bar and 5/10 for the second.
    EXPECT_FLOAT_EQ(f.Prefs().GetFloat("TargetItem5_Fill", -1), 1);
    EXPECT_FLOAT_EQ(f.Prefs().GetFloat("TargetItem10_Fill", -1), 0.5f);

    ASSERT_TRUE(f.Press("OpenTargetReward"));
    f.Wait(0.5);
    ASSERT_TRUE(f.Shown("TargetReward"));
    auto* panel = TargetReward::Instance.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->receiveBtns[0]->itemState, kClaimable);
    EXPECT_TRUE(panel->receiveBtns[0]->redImg->ActiveSelf());
    EXPECT_EQ(panel->receiveBtns[1]->text->text,
              "<color=#5B225F>完成关卡</color><color=#51BA32> 5</color><color=#a541aa>/10</color>");

    // Checked before the press, so the instance found afterwards can only come from the claim.
    EXPECT_EQ(f.Find("GiveHBPanel"), nullptr);
    ASSERT_TRUE(f.Press("TargetReward/panel/TargetItem5/receiveBtn"));
    EXPECT_EQ(f.Stored()[0], kClaimed);
    EXPECT_EQ(f.Prefs().GetInt("LevelTrue5", 0), 1);
    EXPECT_EQ(f.Prefs().GetText("TipsIsOpen", ""), "False");
    EXPECT_FALSE(f.Shown("OpenTargetReward/tip"));
    EXPECT_TRUE(Figure<bool>("isOpenTargetHB"));
    EXPECT_EQ(Figure<int>("givehbType"), 2);
    EXPECT_TRUE(Figure<bool>("isDJSHB"));
    EXPECT_NE(GiveHBPanel::Instance.Get(), nullptr);
    EXPECT_TRUE(panel->receiveBtns[0]->haveRe->ActiveSelf());
    EXPECT_FALSE(panel->receiveBtns[0]->receiveBtn->GetNode().ActiveSelf());
}

TEST(Milestones, ReachingAMilestoneLevelAgainPaysNothingAgain) {
    MilestoneFixture f;
    f.StartUp();
    TargetReward::IsComplete(6);
    ASSERT_TRUE(f.Press("OpenTargetReward"));
    ASSERT_TRUE(f.Press("TargetReward/panel/TargetItem5/receiveBtn"));
    // A restart and a replay past level 5; then the same with the record lost.
    f.Prefs().SetInt("MaxLevel", 6);
    TargetReward::IsComplete(6);
    EXPECT_EQ(f.Stored()[0], kClaimed);
    // LevelTrue5 outlives the record. With it set, IsComplete writes the milestone back as
    // claimed, not claimable, and the marker stays off.
    f.Prefs().Delete("TargetReward");
    TargetReward::IsComplete(6);
    EXPECT_EQ(f.Stored()[0], kClaimed);
    EXPECT_EQ(f.Prefs().GetText("TipsIsOpen", ""), "False");
}

TEST(Milestones, AnUnreachedMilestoneSaysWhatItNeedsAndAReplayMovesNoBar) {
    MilestoneFixture f;
    f.StartUp();
    f.Prefs().SetInt("MaxLevel", 8);
    f.Prefs().SetFloat("TargetItem10_Fill", 0.7f);
    // Reaching level 4 means 3 levels passed, which would put the bar at 0.3. The player has
    // already been at level 8, so the stored 0.7 must stay.
    TargetReward::IsComplete(4);
    EXPECT_FLOAT_EQ(f.Prefs().GetFloat("TargetItem10_Fill", -1), 0.7f);
    ASSERT_TRUE(f.Press("OpenTargetReward"));
    // Pressing an unmet milestone answers with a tip naming its level; no panel opens and the
    // state stays kNotMet.
    ASSERT_TRUE(f.Press("TargetReward/panel/TargetItem10/receiveBtn"));
    EXPECT_EQ(f.View().tipText->text, "完成10关领取红包");
    EXPECT_EQ(f.Find("GiveHBPanel"), nullptr);
    EXPECT_EQ(f.Stored()[1], kNotMet);
}

// Claiming the level 300 milestone is enough to set AllResult and hide both panel and entry,
// though the five before it were not claimed here. The reward panel still opens.
TEST(Milestones, TheLastClaimClosesThePanelAndItsEntryForGood) {
    {
        MilestoneFixture f;
        f.StartUp();
        TargetReward::IsComplete(301);
        ASSERT_TRUE(f.Press("OpenTargetReward"));
        ASSERT_TRUE(f.Press("TargetReward/panel/TargetItem300/receiveBtn"));
        EXPECT_EQ(f.Prefs().GetText("AllResult", ""), "True");
        EXPECT_FALSE(f.Shown("TargetReward"));
        EXPECT_FALSE(f.Shown("OpenTargetReward"));
        EXPECT_NE(GiveHBPanel::Instance.Get(), nullptr);
    }
    MilestoneFixture again;
    // The flag is stored by hand before StartUp, so the entry is missing from the first frame of a
    // new game without replaying the claim.
    again.Prefs().SetText("AllResult", "True");
    again.StartUp();
    EXPECT_FALSE(again.Shown("OpenTargetReward"));
}

}  // namespace
}  // namespace gp::testing
