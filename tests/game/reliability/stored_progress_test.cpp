// Stored level and score out of range read as the nearest sound value, and no stored value
// can overflow the targets or the running total.
#include <gtest/gtest.h>

#include <climits>

#include "board/rules/SavedBoardFormat.h"
#include "game/GameFixture.h"

namespace gp::testing {
namespace {

TEST(StoredProgress, LevelsAndScoresOutOfRangeReadAsTheNearestSoundValue) {
    struct Case {
        int level, score;
        int levelPlayed, scorePlayed;
        const char* target;
    };
    for (const Case& c : {Case{0, 640, 1, 640, "1000"}, Case{-3, 640, 1, 640, "1000"},
                          // Targets this high are held as floats (to about seven digits), but never overflow.
                          Case{536871, 640, 536871, 640, "2147449984"}, Case{INT_MAX, 640, INT_MAX, 640, "8589934592000"},
                          Case{3, -50, 3, 0, "3600"}, Case{3, INT_MIN, 3, 0, "3600"}}) {
        SCOPED_TRACE(std::to_string(c.level) + " / " + std::to_string(c.score));
        GameFixture f;
        f.Prefs().SetInt("Level", c.level);
        f.Prefs().SetInt("Score", c.score);
        f.Prefs().SetText("Isspecillevel", "False");
        f.Prefs().SetText("StarColorDate", R"({"colorList":[{"x":9,"y":0,"color":2},{"x":9,"y":1,"color":2}]})");
        f.StartUp();
        if (c.scorePlayed > 0) {
            auto* resume = f.Find("ContinueGameView/continueBtn");
            ASSERT_NE(resume, nullptr);
            resume->GetComponent<tk::Button>()->Press();
            f.Frames(2);
        } else {
            // Nothing to resume: a new game begins (the level stored stays for the record).
            EXPECT_EQ(f.Find("ContinueGameView"), nullptr);
            f.View().m_context->level = c.levelPlayed;
            f.View().ResetGame();
        }
        EXPECT_EQ(f.View().m_context->level, c.levelPlayed);
        EXPECT_EQ(f.View().m_context->score, c.scorePlayed);
        EXPECT_EQ(f.View().txtTargert->text, c.target);
    }
}

TEST(StoredProgress, AScoreNearTheTopSaturatesInsteadOfOverflowing) {
    GameFixture f;
    f.StartUp();
    std::string board;
    for (int i = 0; i < 9; ++i) board += "..........\n";
    f.LoadBoard(board + "RRRG......\n");
    f.View().m_context->score = INT_MAX - 10;
    f.Tap(0, 9);
    EXPECT_EQ(f.Prefs().GetInt("Score", 0), INT_MAX);
    f.Wait(12);
    EXPECT_EQ(f.View().m_context->score, INT_MAX);
    EXPECT_EQ(f.Prefs().GetInt("Score", 0), INT_MAX);
}

}  // namespace
}  // namespace gp::testing

namespace gp::testing {
namespace {

TEST(StoredProgress, SavedBoardNumbersBeyondIntDoNotWrapIntoTheGrid) {
    for (const char* text : {R"({"colorList":[{"x":4294967299,"y":0,"color":1}]})",
                             R"({"colorList":[{"x":3,"y":-4294967296,"color":1}]})",
                             R"({"colorList":[{"x":3,"y":0,"color":4294967297}]})"}) {
        EXPECT_FALSE(rules::BoardFromJson(text)) << text;
    }
    auto ok = rules::BoardFromJson(R"({"colorList":[{"x":2,"y":7,"color":4}]})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->cells[2][7], 4);  // x the row, y the column
}

}  // namespace
}  // namespace gp::testing
