// A game stopped at any moment after a move restarts with every point, bonus and level
// earned before the stop, on a valid board.
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "props/PropKind.h"

namespace gp::testing {
namespace {

std::string Bottom(std::string_view row8, std::string_view row9) {
    std::string board;
    for (int i = 0; i < 8; ++i) board += "..........\n";
    return board + std::string(row8) + "\n" + std::string(row9) + "\n";
}

// Gravity and closed columns hold: no hole under a star, no empty column left of a star.
::testing::AssertionResult Settled(const rules::Grid& g) {
    bool emptyColumnSeen = false;
    for (int x = 0; x < rules::kColumns; ++x) {
        bool starAbove = false, any = false;
        for (int y = 0; y < rules::kRows; ++y) {
            bool star = g.cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != rules::kEmpty;
            if (starAbove && !star) return ::testing::AssertionFailure() << "hole in column " << x << "\n" << g;
            starAbove = starAbove || star;
            any = any || star;
        }
        if (any && emptyColumnSeen) return ::testing::AssertionFailure() << "open column before " << x << "\n" << g;
        if (!any) emptyColumnSeen = true;
    }
    return ::testing::AssertionSuccess();
}

struct StopCase {
    const char* name;
    std::string board;
    int scoreBefore;
    int tapColumn, tapRow;
    int storedScore;  // points, and the bonus when the move ends the board
    int storedLevel;
    int starsOnResume;
};

TEST(StoppedGame, RestartsWithEverythingEarnedBeforeTheStop) {
    const std::vector<StopCase> cases = {
        // Ten reds leave a board that goes on: 375 points.
        {"group of ten", Bottom("RRRRRGYGYY", "RRRRRYGYGY"), 100, 0, 9, 100 + 375, 1, 10},
        // A pair ends the board 150 short with fifteen left: lost, the 500 bonus still carried.
        {"lost board", Bottom("..GYGYGYG.", "RRYGYGYGYG"), 830, 0, 9, 850 + 500, 1, 100},
        // A pair clears the board on the target: passed, 2000 bonus, the next level.
        {"passed board", Bottom("..........", "RR........"), 980, 0, 9, 1000 + 2000, 2, 100},
    };
    // From the frame after the tap to past the verdict and the bonus.
    for (const StopCase& c : cases) {
        for (int frames : {1, 20, 40, 60, 84, 120, 200, 300}) {
            SCOPED_TRACE(std::string(c.name) + ", stopped " + std::to_string(frames) + " frames after the move");
            GameFixture f;
            f.Prefs().SetInt("NewplayerGuildNum", 1);
            f.StartUp();
            f.LoadBoard(c.board);
            f.View().m_context->score = c.scoreBefore;
            f.Tap(c.tapColumn, c.tapRow);
            f.Frames(frames);
            f.game.reset();

            EXPECT_EQ(f.Prefs().GetInt("Score", -1), c.storedScore);
            EXPECT_EQ(f.Prefs().GetInt("Level", -1), c.storedLevel);
            f.StartUp();
            auto* resume = f.Find("ContinueGameView/continueBtn");
            ASSERT_NE(resume, nullptr);
            resume->GetComponent<tk::Button>()->Press();
            f.Frames(2);
            EXPECT_EQ(f.View().m_context->score, c.storedScore);
            EXPECT_EQ(f.View().m_context->level, c.storedLevel);
            EXPECT_EQ(f.Board().StarCount(), c.starsOnResume);
            EXPECT_TRUE(Settled(f.Board()));
            f.game.reset();
        }
    }
}

TEST(StoppedGame, PlayingOnAfterTheMoveStoresTheSameFigures) {
    // The count-up and the verdict store nothing the decision had not stored already.
    GameFixture f;
    f.StartUp();
    f.LoadBoard(Bottom("..........", "RR........"));
    f.View().m_context->score = 980;
    f.Tap(0, 9);
    f.Wait(2.5);  // past the verdict, before the next board
    EXPECT_EQ(f.Prefs().GetInt("Score", -1), 3000);
    EXPECT_EQ(f.Prefs().GetInt("Level", -1), 2);
    EXPECT_EQ(f.Prefs().GetInt("Reportlevel", -1), 2);
    f.Wait(6);
    EXPECT_EQ(f.View().m_context->score, 3000);
    EXPECT_EQ(f.Prefs().GetInt("Score", -1), 3000);
    EXPECT_EQ(f.View().m_context->level, 2);
}

}  // namespace
}  // namespace gp::testing

namespace gp::testing {
namespace {

int PropsInStock() { return StockOf(PropKind::Hammer) + StockOf(PropKind::Bomb) + StockOf(PropKind::ColorChange) + StockOf(PropKind::Reset); }

TEST(StoppedGame, ThePropOfAPassedBoardIsGrantedOnceWhenEverTheGameStops) {
    // Stopped before the next board (and its prop) came, and after.
    for (int frames : {1, 100, 250, 400}) {
        SCOPED_TRACE(std::to_string(frames) + " frames after the passing move");
        GameFixture f;
        f.Prefs().SetInt("NewplayerGuildNum", 1);
        f.StartUp();
        f.LoadBoard("..........\n..........\n..........\n..........\n..........\n"
                    "..........\n..........\n..........\n..........\nRR........\n");
        int before = PropsInStock();
        f.View().m_context->score = 980;
        f.Tap(0, 9);
        f.Frames(frames);
        f.game.reset();
        f.StartUp();
        EXPECT_EQ(PropsInStock(), before + 1);
        EXPECT_FALSE(f.Prefs().Has(StarGameMainView::kPendingPropKey));
        f.game.reset();
        f.StartUp();
        EXPECT_EQ(PropsInStock(), before + 1);
    }
}

}  // namespace
}  // namespace gp::testing
