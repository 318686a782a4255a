// End of board, bonus, verdict, and the ways a game goes on.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "board/BoardRecord.h"
#include "board/GameNumerical.h"

namespace gp::testing {
namespace {

// The board text is ten rows of ten characters, top row first, with '.' for an empty cell. The two
// arguments become rows 8 and 9, so a star in the last string is tapped as Tap(column, 9).
std::string Bottom(std::string_view row8, std::string_view row9) {
    std::string board;
    for (int i = 0; i < 8; ++i) board += "..........\n";
    return board + std::string(row8) + "\n" + std::string(row9) + "\n";
}

// A pair to tap at (0, 9) and fifteen stars that stay isolated afterwards.
const std::string kFifteenLeft = Bottom("..GYGYGYG.", "RRYGYGYGYG");

// The targets are written as plain numbers here because the resume tests take their expected
// targets from GetFinishScore itself. The end-of-board tests also lean on level 1 being 1000.
TEST(Targets, TableAndFormula) {
    EXPECT_EQ(GameNumerical::GetFinishScore(1), 1000);
    EXPECT_EQ(GameNumerical::GetFinishScore(24), 62100);
    EXPECT_EQ(GameNumerical::GetFinishScore(25), 66000);
    EXPECT_EQ(GameNumerical::GetFinishScore(30), 86000);
}

// The pair adds 20 to 830, which gives 850, and fifteen stars left are worth 500, which gives
// 1350. Reading the score in the frame the verdict panel appears is what separates the order
// "verdict, then bonus" from the reverse, where 1350 would have passed the target of 1000.
TEST(EndOfBoard, BonusStepsTenTimesThenJumpsAndTheVerdictComesFirst) {
    GameFixture f;
    f.StartUp();
    f.LoadBoard(kFifteenLeft);
    // 150 short of level 1's target once the pair has scored: the bonus would cover it.
    f.View().m_context->score = 830;
    f.Tap(0, 9);
    std::vector<std::pair<double, std::string>> shown;
    bool verdictSeen = false;
    int scoreAtVerdict = -1;
    double t = 0;
    // Eight simulated seconds in steps of 1 ms. The fine step is needed because the gaps below are
    // compared with 0.1 s to within 0.0015 s, about one frame of error.
    for (int ms = 0; ms < 8000; ++ms) {
        f.game->Frame(0.001);
        t += 0.001;
        auto* jiangli = f.View().jiangli;
        // A text is recorded only while it is visible and only when it differs from the last one,
        // so a bonus that stands still for many frames counts once.
        if (jiangli->GetNode().ActiveInHierarchy() && (shown.empty() || shown.back().second != jiangli->text)) {
            shown.emplace_back(t, jiangli->text);
        }
        // Latched on the first frame the panel exists. Without the flag a later frame would
        // overwrite the score with one that already holds the bonus.
        if (!verdictSeen && f.Find("GameOverView")) {
            verdictSeen = true;
            scoreAtVerdict = f.View().m_context->score;
        }
    }
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown.front().second, "奖励  1900");
    // Covers the nine gaps between the first ten texts; the jump from the tenth text to the final
    // 500 is checked on its own below.
    for (std::size_t i = 1; i < 10; ++i) EXPECT_NEAR(shown[i].first - shown[i - 1].first, 0.1, 0.0015) << i;
    EXPECT_EQ(shown.back().second, "奖励  500");
    EXPECT_NEAR(shown.back().first - shown[9].first, 0.1, 0.0015);
    // The verdict judged 850 against 1000: lost. The bonus came afterwards.
    EXPECT_TRUE(verdictSeen);
    EXPECT_EQ(scoreAtVerdict, 850);
    EXPECT_EQ(f.View().m_context->score, 1350);
    // The stored score must include the bonus as well, or a resumed game would come back with 850.
    EXPECT_EQ(f.Prefs().GetInt("Score", 0), 1350);
}

// Each star left takes 100 off 2000: none left gives 2000, three give 1700, twenty give 0. The
// pair itself scores 20, so the totals expected are 2020, 1720 and 20. Those 20 points are far
// below level 1's target.
TEST(EndOfBoard, BonusByStarsLeft) {
    struct Case {
        std::string board;
        int tapColumn;
        int left;
        int bonus;
    };
    // The alternating rows hold 4, 8 and 8 stars, twenty in all, and no two neighbours share a
    // colour. The RR pair sits in the last two columns of the bottom row, so its removal brings no
    // equal stars together and the board ends after one tap.
    std::string twenty;
    for (int i = 0; i < 7; ++i) twenty += "..........\n";
    twenty += "GYGY......\nYGYGYGYG..\nGYGYGYGYRR\n";
    for (const Case& c : {Case{Bottom("..........", "RR........"), 0, 0, 2000},
                          Case{Bottom("..........", "RRGYG....."), 0, 3, 1700}, Case{twenty, 8, 20, 0}}) {
        GameFixture f;
        f.StartUp();
        f.LoadBoard(c.board);
        f.Tap(c.tapColumn, 9);
        f.Wait(12);
        EXPECT_EQ(f.View().m_context->score, 20 + c.bonus) << c.left << " left";
    }
}

// GameOver is called directly, with the pair still on the board, and twice in a row. If the second
// call started the sequence again, the win sound would be in the record twice.
TEST(EndOfBoard, StartsOnceHoweverOftenItIsAsked) {
    GameFixture f;
    f.StartUp();
    f.LoadBoard(kFifteenLeft);
    f.View().m_context->score = 5000;
    // Takes out whatever start-up and loading recorded, so the count below covers only the end of
    // the board.
    f.Sound().TakeRecord();
    f.View().GameOver();
    f.View().GameOver();
    f.Wait(10);
    auto record = f.Sound().TakeRecord();
    EXPECT_EQ(std::count(record.begin(), record.end(), "Resources://Music/win"), 1);
}

// 980 and the pair's 20 make exactly 1000, so this pins the boundary: reaching the target is a
// pass, without having to exceed it.
TEST(Verdict, PassAdvancesTheLevelAndDealsTheNextBoard) {
    GameFixture f;
    f.StartUp();
    f.LoadBoard(Bottom("..........", "RR........"));
    f.View().m_context->score = 980;  // exactly the target once the pair has scored
    f.Tap(0, 9);
    f.Wait(2);  // the verdict came 1 s after the board ended
    EXPECT_EQ(f.View().m_context->level, 2);
    EXPECT_EQ(f.Prefs().GetInt("Level", 0), 2);
    EXPECT_EQ(T.reportlevel, 2);
    EXPECT_TRUE(BoardRecord::finishLevel.Get());
    // The level number moves on at the verdict, but the new board of 10 by 10 stars needs these
    // further seconds to be dealt.
    f.Wait(4);
    EXPECT_EQ(f.Board().StarCount(), 100);
    EXPECT_EQ(T.maxlevel, 2);
    EXPECT_FALSE(f.View().isnowGuoGuan);
}

// SelectReset at level 6 with the flag off must deal the special board first and store the flag,
// so that a resumed game knows which kind of board it has.
TEST(Verdict, LevelSixIsReachedThroughASpecialBoard) {
    GameFixture f;
    f.StartUp();
    f.View().m_context->level = 6;
    f.View().isspecillevel = false;
    f.View().SelectReset();
    EXPECT_TRUE(f.View().isspecillevel);
    EXPECT_EQ(f.Prefs().GetText("Isspecillevel", ""), "True");
    EXPECT_TRUE(f.View().SpecilLevelView->ActiveSelf());
    // Passing a special board keeps the level number and still counts the board.
    f.WaitUntil([&] { return f.View().isCanClick; });
    // Compared with its value just before the verdict, because level and reportlevel part ways
    // here: level stays 6 while reportlevel goes up by one.
    int report = T.reportlevel;
    f.View().m_context->score = 1000000;
    f.View().ShowGameOverTips();
    EXPECT_EQ(f.View().m_context->level, 6);
    EXPECT_EQ(T.reportlevel, report + 1);
    f.Wait(3.1);
    EXPECT_FALSE(f.View().isspecillevel);  // the regular board of level 6 follows
}

// The -1 defaults tell a stored 0 from a missing key: the restart has to write the cleared score,
// not merely forget it.
TEST(Verdict, RestartClearsLevelScoreAndTheSpecialFlag) {
    GameFixture f;
    f.StartUp();
    f.View().m_context->level = 7;
    f.View().m_context->score = 9000;
    f.View().isspecillevel = true;
    f.View().CXKS();
    EXPECT_EQ(f.View().m_context->level, 1);
    EXPECT_EQ(f.Prefs().GetInt("Score", -1), 0);
    EXPECT_EQ(f.Prefs().GetInt("Reportlevel", -1), 1);
    EXPECT_FALSE(f.View().isspecillevel);
    EXPECT_EQ(f.Prefs().GetText("Isspecillevel", ""), "False");
    EXPECT_EQ(f.Board().StarCount(), 100);
}

TEST(Resume, PromptOnlyWhenAScoreIsStoredAndResumeRestoresTheBoard) {
    GameFixture f;
    f.StartUp();
    EXPECT_EQ(f.Find("ContinueGameView"), nullptr);

    // The preferences are filled before StartUp, which is when the game decides whether to show
    // the prompt.
    GameFixture again;
    again.Prefs().SetInt("Score", 640);
    again.Prefs().SetInt("Level", 3);
    again.Prefs().SetText("Isspecillevel", "False");
    again.Prefs().SetText("StarColorDate", R"({"colorList":[{"x":9,"y":0,"color":2},{"x":9,"y":1,"color":2}]})");
    again.StartUp();
    ASSERT_NE(again.Find("ContinueGameView"), nullptr);
    again.Find("ContinueGameView/continueBtn")->GetComponent<tk::Button>()->Press();
    again.Frames(2);
    EXPECT_EQ(again.View().m_context->level, 3);
    EXPECT_EQ(again.View().m_context->score, 640);
    // Two stars are the stored ones; a freshly dealt board would have 100.
    EXPECT_EQ(again.Board().StarCount(), 2);
    EXPECT_EQ(again.Find("ContinueGameView"), nullptr);
}

// A resumed regular board shows its level's banner before it drops in, as a new board does;
// a resumed special board drops in at once.
TEST(Resume, ARegularBoardShowsTheLevelBannerFirst) {
    // Both runs store the same two stars and level and differ only in the flag, so the banner can
    // depend on nothing else.
    for (const bool special : {false, true}) {
        GameFixture f;
        f.Prefs().SetInt("Score", 640);
        f.Prefs().SetInt("Level", 3);
        f.Prefs().SetText("Isspecillevel", special ? "True" : "False");
        f.Prefs().SetText("StarColorDate", R"({"colorList":[{"x":9,"y":0,"color":2},{"x":9,"y":1,"color":2}]})");
        f.StartUp();
        ASSERT_NE(f.Find("ContinueGameView"), nullptr);
        f.Find("ContinueGameView/continueBtn")->GetComponent<tk::Button>()->Press();
        // 1.5 s falls in the middle of the banner of a regular board, yet is long enough for a
        // special board to have dropped in and to accept taps.
        f.Wait(1.5);
        if (special) {
            EXPECT_EQ(f.View().tan_level->text, "");
            EXPECT_TRUE(f.View().isCanClick) << "a special board waits for no banner";
            continue;
        }
        EXPECT_EQ(f.View().tan_level->text, "关卡 3");
        EXPECT_EQ(f.View().tan_score->text, "目标分数 " + std::to_string(static_cast<long long>(GameNumerical::GetFinishScore(3))));
        EXPECT_NEAR(f.View().tan_level->GetNode().WorldPosition().x, 0, 1e-3) << "the banner is not in view";
        EXPECT_FALSE(f.View().isCanClick) << "the board took taps under the banner";
        // 4.5 s after the press the banner has gone and the drop-in is over.
        f.Wait(3);
        EXPECT_TRUE(f.View().isCanClick);
    }
}

}  // namespace
}  // namespace gp::testing
