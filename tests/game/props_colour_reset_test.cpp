// The colour change and the reset: which colours the picker offers and where it goes, a
// colour choice with the box marker, the hint around an armed colour change, the star drawn
// when only the first columns hold stars, and the reset's pairs, lock and final places.
#include <gtest/gtest.h>

#include <map>

#include "PropsFixture.h"
#include "board/rules/GroupSearch.h"
#include "platform/core/Random.h"
#include "props/PropBar.h"
#include "props/PropKind.h"

namespace gp::testing {
namespace {

// A full board of four colours in stripes that leave groups everywhere.
const char* kStripes = R"(
    RRGGYYBBRR
    GGYYBBRRGG
    YYBBRRGGYY
    BBRRGGYYBB
    RRGGYYBBRR
    GGYYBBRRGG
    YYBBRRGGYY
    BBRRGGYYBB
    RRGGYYBBRR
    GGYYBBRRGG
)";

// Walks the buttons in list order, which the expected lists show to be red, green, yellow, blue,
// purple, so a comparison checks the order as well. ActiveSelf reads a button's own flag and
// ignores whether the picker around it is shown.
std::vector<std::string> ShownColours() {
    std::vector<std::string> shown;
    for (tk::Node* b : PropBar::Instance->changeStarList) {
        if (b->ActiveSelf()) shown.push_back(b->Name());
    }
    return shown;
}

struct PickerCase {
    const char* name;
    int level;
    bool regular;  // a regular board has been set up before
    int col, row;  // the selected star (its colour from kStripes/kFive)
    std::vector<std::string> shown;
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// PickerCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const PickerCase& c, std::ostream* os) { *os << c.name; }

class PickerColours : public ::testing::TestWithParam<PickerCase> {};

// The colours in play follow from the level and the first-board pref, not from the stars lying
// there. The board below holds all five colours, yet level 3 with a green star offers just red and
// yellow.
TEST_P(PickerColours, EveryColourInPlayButTheStarsOwn) {
    const PickerCase& c = GetParam();
    PropsFixture f;
    // Has to be stored before StartUp for the game to find it there; left out, the board counts as
    // the first special one.
    if (c.regular) f.Prefs().SetText("FirstComeShowSpicelLevel", "ok");
    f.StartUp();
    // Set after StartUp and before the picker opens, so that the picker works with the level of
    // the case.
    f.View().m_context->level = c.level;
    f.LoadBoard(R"(
        RGYBPRGYBP
        RRGGYYBBPP
        RGYBPRGYBP
        RRGGYYBBPP
        RGYBPRGYBP
        RRGGYYBBPP
        RGYBPRGYBP
        RRGGYYBBPP
        RGYBPRGYBP
        RRGGYYBBPP
    )");
    ASSERT_TRUE(f.Press("ChangeColor"));
    // Arming already selects a star by a draw; the tap moves the selection to a star of known
    // colour.
    f.Tap(c.col, c.row);
    EXPECT_EQ(ShownColours(), c.shown) << c.name;
}

// The last argument names the tests by index, because gtest accepts only letters, digits and
// underscores in test names and the case names hold spaces and commas.
INSTANTIATE_TEST_SUITE_P(
    Boards, PickerColours,
    ::testing::Values(PickerCase{"level 3, green", 3, true, 1, 0, {"RED", "YELLOW"}},
                      PickerCase{"level 7, blue", 7, true, 3, 0, {"RED", "GREEN", "YELLOW"}},
                      PickerCase{"level 12, purple", 12, true, 4, 0, {"RED", "GREEN", "YELLOW", "BLUE"}},
                      PickerCase{"first special board, red", 1, false, 0, 0, {"GREEN", "YELLOW", "BLUE", "PURPLE"}}),
    [](const auto& param) { return std::to_string(param.index); });

// The first-board pref is not set here, so this is the five-colour layout: the background keeps
// its full width while the row of buttons shrinks and moves right from its stored origin.
TEST(ColorPicker, FiveColourModeRowIsThreeQuartersWideAndShiftedFifteen) {
    PropsFixture f;
    f.StartUp();
    f.LoadBoard(kStripes);
    ASSERT_TRUE(f.Press("ChangeColor"));
    auto& v = *PropBar::Instance.Get();
    EXPECT_FLOAT_EQ(v.allcolorBG->size.x, v.AllColorSX);
    EXPECT_FLOAT_EQ(v.changeStarRoot->size.x, 0.75f * v.AllColorSX);
    EXPECT_FLOAT_EQ(v.changeStarRoot->localPosition.x, v.changeStarRootOrigin.x + 15);
}

TEST(ColorPicker, NarrowsForTheFirstLevels) {
    PropsFixture f;
    f.Prefs().SetText("FirstComeShowSpicelLevel", "ok");
    f.StartUp();
    f.View().m_context->level = 2;
    f.LoadBoard(kStripes);
    ASSERT_TRUE(f.Press("ChangeColor"));
    auto& v = *PropBar::Instance.Get();
    EXPECT_FLOAT_EQ(v.allcolorBG->size.x, 0.5f * v.AllColorSX);
    EXPECT_FLOAT_EQ(v.changeStarRoot->size.x, 0.3f * v.AllColorSX);
    // Entries 3 and 4 are blue and purple, which the first levels do not use.
    EXPECT_FALSE(v.changeStarList[3]->ActiveSelf());
    EXPECT_FALSE(v.changeStarList[4]->ActiveSelf());
}

TEST(ColorPicker, PlacedBesideTheStarAndKeptOnTheBoard) {
    struct Case {
        int level;
        int col, row;
        tk::Vec2 at;  // in the board's own frame, centred on the board
    };
    // With cells 102 apart and the board centred, cell (col, row) lies at (102 * col - 459, 459 -
    // 102 * row). Cell (8, 0) is at (357, 459) and its picker 300 lower; (2, 4) is at (-255, 51)
    // with the picker 80 to the right; (0, 9) is at (-459, -459) with the picker 330 to the right.
    for (Case c : {Case{2, 8, 0, {357, 159}}, Case{8, 2, 4, {-175, 51}}, Case{12, 0, 9, {-129, -459}}}) {
        PropsFixture f;
        f.Prefs().SetText("FirstComeShowSpicelLevel", "ok");
        f.StartUp();
        f.View().m_context->level = c.level;
        f.View().isfirstspicellevel = false;
        f.LoadBoard(kStripes);
        f.Wait(0.6);  // the top rows are the last to land
        ASSERT_TRUE(f.Press("ChangeColor"));
        // Pins the selection, since the star chosen by arming is drawn and the expected place
        // depends on the cell.
        f.Tap(c.col, c.row);
        tk::Vec3 p = PropBar::Instance->AllColorS->localPosition;
        EXPECT_NEAR(p.x, c.at.x, 0.01) << "level " << c.level;
        EXPECT_NEAR(p.y, c.at.y, 0.01) << "level " << c.level;
    }
}

TEST(ColorChange, ChoosingAColourRecoloursTheStarAndItsBoxAndSpendsOne) {
    PropsFixture f;
    f.StartUp();
    // The two saved formats name their axes differently. Here x is the column and y the row, while
    // in StarColorDate x is the row and y the column, so {"x":0,"y":9} and {"x":9,"y":0} mean the
    // same bottom-left cell.
    f.Prefs().SetText("BoxSaveDate", R"({"x":0,"y":9})");
    f.Prefs().SetText("BoxExist", "true");
    f.Prefs().SetText("Isspecillevel", "False");
    f.Prefs().SetText("StarColorDate",
                      R"({"colorList":[{"x":9,"y":0,"color":0},{"x":9,"y":1,"color":2},{"x":9,"y":2,"color":1},)"
                      R"({"x":9,"y":3,"color":1}]})");
    // Builds the board from the prefs above, so they have to be complete by now; taps count once
    // isCanClick is true.
    f.View().ReadJsonStarColor();
    ASSERT_TRUE(f.WaitUntil([&] { return f.View().isCanClick; }));
    ASSERT_TRUE(f.Press("ChangeColor"));
    ASSERT_TRUE(PropBar::Instance->AllColorS->ActiveSelf());
    Star* box = f.View().StarAt(0, 9);
    f.Tap(0, 9);
    EXPECT_EQ(PropBar::Instance->changeColor.Get(), box);
    // Empties the record, so the sound found below belongs to the choice and not to arming or the
    // tap.
    f.Sound().TakeRecord();
    ASSERT_TRUE(f.Press("AllColorS/YELLOW"));

    EXPECT_EQ(box->m_color, StarColorEnum::YELLOW);
    EXPECT_EQ(box->m_image->sprite, "Image/star/kuai_02");
    // The box marker has a sprite per colour and must change along with the star.
    EXPECT_EQ(box->GetNode().Find("Box1")->GetComponent<tk::Image>()->sprite, "Image/JD/YELLOW");
    EXPECT_FALSE(box->GetNode().Find("kuang")->ActiveSelf());
    EXPECT_FALSE(f.View().isChange);
    EXPECT_FALSE(PropBar::Instance->AllColorS->ActiveSelf());
    EXPECT_EQ(StockOf(PropKind::ColorChange), 1);
    EXPECT_EQ(f.Prefs().GetInt("ChangeColor", -1), 1);
    auto sounds = f.Sound().TakeRecord();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Resources://Music/mofa"), sounds.end());
    // The settle step runs 0.2 s later and saves the recoloured board.
    f.Wait(0.6);
    // cells is indexed by row and then column, and 2 stands for yellow, as in the saved text
    // checked next.
    EXPECT_EQ(f.Board().cells[9][0], 2);
    EXPECT_NE(f.Prefs().GetText("StarColorDate", "").find(R"({"x":9,"y":0,"color":2})"), std::string::npos);
}

TEST(ColorChange, ArmingEmptiesTheHintWhichComesBackAfterTheChoice) {
    PropsFixture f;
    f.StartUp();
    // Apart from the three greens the two rows alternate red and yellow like a chessboard, so the
    // greens are the one group a hint can show.
    f.LoadBoard(BottomRows({"GGGRYRYRYR", "RYRYRYRYRY"}));
    ASSERT_TRUE(f.WaitUntil([&] { return !f.View().tipList.empty(); }, 10));
    // A copy, because arming empties tipList and the stars are still needed afterwards.
    std::vector<Star*> hinted = f.View().tipList;
    ASSERT_TRUE(f.Press("ChangeColor"));
    EXPECT_TRUE(f.View().tipList.empty());
    for (Star* s : hinted) {
        // The star that arming selects may be one of the hinted ones and then has a running pulse
        // of its own, so it is left out.
        if (s != PropBar::Instance->forwardStar.Get()) {
            EXPECT_FALSE(s->tween.IsActive());
        }
    }
    // No new hint while a star is selected: its pulse would end the selection's.
    f.Wait(6);
    EXPECT_TRUE(f.View().tipList.empty());
    f.Tap(9, 9);  // a yellow star
    ASSERT_TRUE(f.Press("AllColorS/RED"));
    // The same 6 s that passed without a hint while the star was selected are now enough to bring
    // one back.
    EXPECT_TRUE(f.WaitUntil([&] { return !f.View().tipList.empty(); }, 6));
}

TEST(ColorChange, OnlyTheFirstTwoColumnsHoldStarsSoOneOfThemIsSelected) {
    PropsFixture f;
    f.StartUp();
    // Four stars in columns 0 and 1 leave 96 empty cells; the selection still has to find a star,
    // and arming leaves the stock at 2.
    f.LoadBoard(BottomRows({"RG........", "RG........"}));
    ASSERT_TRUE(f.Press("ChangeColor"));
    ASSERT_TRUE(f.View().isChange);
    Star* selected = PropBar::Instance->forwardStar.Get();
    ASSERT_NE(selected, nullptr);
    EXPECT_LE(selected->m_x, 1);
    EXPECT_EQ(StockOf(PropKind::ColorChange), 2);
}

TEST(ColorChange, PressedAgainDisarmsWithoutSpending) {
    PropsFixture f;
    f.StartUp();
    f.LoadBoard(kStripes);
    ASSERT_TRUE(f.Press("ChangeColor"));
    // Kept before the second press, so that the outline can be checked on the star that had been
    // selected.
    Star* selected = PropBar::Instance->forwardStar.Get();
    ASSERT_TRUE(f.Press("ChangeColor"));
    EXPECT_FALSE(f.View().isChange);
    EXPECT_FALSE(PropBar::Instance->AllColorS->ActiveSelf());
    EXPECT_FALSE(selected->GetNode().Find("kuang")->ActiveSelf());
    EXPECT_EQ(StockOf(PropKind::ColorChange), 2);
}

// Every star sits on its own cell, in the grid and on screen.
void ExpectStarsOnTheirCells(StarGameMainView& v, bool drawnThereToo) {
    // Empty cells are skipped, so this fits boards with gaps. The grid half compares the star's
    // own m_x and m_y with the cell that holds it, which catches a swap that updated just one
    // side.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            Star* s = v.StarAt(x, y);
            if (!s) continue;
            EXPECT_EQ(s->m_x, x);
            EXPECT_EQ(s->m_y, y);
            // Right after a reset the grid is already final while the nodes are still travelling,
            // so callers pass false until the moves are over.
            if (!drawnThereToo) continue;
            tk::Vec2 at = s->GetNode().AnchoredPosition();
            // Cells are 102 apart and y runs downwards: cell (3, 9) is drawn at (306, -918).
            EXPECT_NEAR(at.x, 102.0f * x, 0.01) << x << "," << y;
            EXPECT_NEAR(at.y, -102.0f * y, 0.01) << x << "," << y;
        }
    }
}

TEST(Reset, ThirtyOneStarsMakeFifteenPairsAndOneStaysPut) {
    PropsFixture f;
    f.StartUp();
    f.LoadBoard(BottomRows({"R.........", "RRGGYYRRGG", "GGYYRRGGYY", "YYRRGGYYRR"}));
    // Keyed by star, since the objects survive the reset and change their cells.
    std::map<const Star*, rules::Cell> before;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            if (Star* s = f.View().StarAt(x, y)) before[s] = {x, y};
        }
    }
    ASSERT_EQ(before.size(), 31u);
    ASSERT_TRUE(f.Press("ExchangeStar"));
    ExpectStarsOnTheirCells(f.View(), false);
    int stayed = 0;
    // A swapped star always ends on its partner's cell, so just the unpaired one can be found
    // where it was: 31 = 2 * 15 + 1.
    for (auto& [star, cell] : before) stayed += star->m_x == cell.x && star->m_y == cell.y;
    EXPECT_EQ(stayed, 1);
    EXPECT_EQ(StockOf(PropKind::Reset), 1);
    EXPECT_EQ(f.Prefs().GetInt("ExchangeStar", -1), 1);
    EXPECT_TRUE(PropBar::Instance->isNowExchangeStar);
    // Taps stay open while they move; after the second they have all arrived.
    EXPECT_TRUE(f.View().isCanClick);
    f.Wait(1.05);
    ExpectStarsOnTheirCells(f.View(), true);
}

TEST(Reset, ASecondPressWithinTheLockMovesAndSpendsNothing) {
    PropsFixture f;
    f.StartUp();
    f.LoadBoard(kStripes);
    ASSERT_TRUE(f.Press("ExchangeStar"));
    f.Wait(1);
    // Taken after the first reset, so it is the shuffled board that the second press must leave
    // alone.
    rules::Grid moved = f.Board();
    f.Sound().TakeRecord();
    ASSERT_TRUE(f.Press("ExchangeStar"));
    EXPECT_EQ(f.Board(), moved);
    EXPECT_EQ(StockOf(PropKind::Reset), 1);
    EXPECT_TRUE(f.Sound().TakeRecord().empty());
    f.Wait(1.05);
    // This is 2.05 s after the first press and 1.05 s after the second: the lock that still held
    // at 1 s has run out.
    EXPECT_FALSE(PropBar::Instance->isNowExchangeStar);
}

TEST(Reset, StarsComeToRestOnTheirCellsWhenGravityCutsIn) {
    PropsFixture f;
    f.StartUp();
    f.LoadBoard(kStripes);
    ASSERT_TRUE(f.Press("ExchangeStar"));
    // Half way through the moves, when grid and screen disagree the most.
    f.Wait(0.5);
    // A removal in the middle of the moves: gravity takes over the stars above it.
    std::vector<rules::Cell> group = rules::LargestGroup(f.Board());
    // The reset's result is drawn, so no fixed cell is sure to lie in a group; the largest one is
    // looked up, and the tap needs at least two stars to remove anything.
    ASSERT_GE(group.size(), 2u);
    f.Tap(group.front().x, group.front().y);
    f.Wait(3);
    // A move left running would fight with the fall and leave stars off their cells, so the drawn
    // places are checked too.
    ExpectStarsOnTheirCells(f.View(), true);
}

TEST(Reset, EmptyStockOpensTheOfferPanelAndStillLocks) {
    PropsFixture f;
    // Stored before StartUp, so the game starts with no resets in stock.
    f.Prefs().SetInt("ExchangeStar", 0);
    f.StartUp();
    f.LoadBoard(kStripes);
    rules::Grid board = f.Board();
    f.Sound().TakeRecord();
    ASSERT_TRUE(f.Press("ExchangeStar"));
    EXPECT_EQ(f.Board(), board);
    EXPECT_TRUE(f.Shown("ExchangeStarView"));
    // The lock and the sound come with the press itself, even though no star moves and the stock
    // stays at 0.
    EXPECT_TRUE(PropBar::Instance->isNowExchangeStar);
    auto sounds = f.Sound().TakeRecord();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Resources://Music/mofa"), sounds.end());
    EXPECT_EQ(StockOf(PropKind::Reset), 0);
}

}  // namespace
}  // namespace gp::testing
