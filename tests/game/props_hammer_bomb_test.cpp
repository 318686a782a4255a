// The hammer and the bomb: the common gate with its first-use tip, arming, moving and
// striking the hammer, the bomb's colour choice and timing, the box star, and an armed
// hammer whose star the bomb takes.
#include <gtest/gtest.h>

#include "board/BoardRecord.h"
#include "props/PropKind.h"
#include "toolkit/DrawList.h"

#include "PropsFixture.h"
#include "platform/core/Random.h"
#include "props/DaoJuTipView.h"
#include "props/PropBar.h"

namespace gp::testing {
namespace {

// Props are used through their bar buttons, and what they did is read from the stock, the grid,
// the prefs and the nodes. A press passes the gate first: the tip on first use, nothing while the
// board is closed. The hammer then arms on a drawn star, moves with a tap and strikes on a tap at
// its target, which is when the stock goes down; the bomb acts at once. The grid changes
// immediately while nodes vanish and stars settle later, so tests script the draws for a known
// target and step time around each delay.
TEST(PropGate, FirstPressShowsTheTipOnlyThenItsButtonUsesTheProp) {
    PropsFixture f(/*tipsSeen=*/false);
    // With an empty stock, a gate that ran on past the tip would open the offer panel and be
    // noticed.
    f.Prefs().SetInt("DeleteStar", 0);
    f.StartUp();
    f.LoadBoard(BottomRows({"RRGGYY...."}));

    ASSERT_TRUE(f.Press("DeleteStarBtn"));
    ASSERT_TRUE(f.Shown("DaoJuTipView"));
    auto* tip = DaoJuTipView::Instance.Get();
    EXPECT_EQ(tip->title->text, "锤子");
    EXPECT_EQ(tip->txt->text, "消除任意一个星星");
    EXPECT_EQ(tip->img->sprite, "icon/hammer");
    EXPECT_EQ(f.Prefs().GetInt("DeleteStarTip", 0), 1);
    // Nothing else: no offer panel although the stock is empty, nothing armed or spent.
    EXPECT_EQ(f.Find("DeleteStarView"), nullptr);
    EXPECT_FALSE(f.View().chuizi);
    EXPECT_EQ(StockOf(PropKind::Hammer), 0);

    // Takes the stock from 0 to 1, so the tip's button has a hammer to arm.
    PropBar::Instance->AddDeleteStarNum();
    ASSERT_TRUE(f.Press("DaoJuTipView/btn"));
    EXPECT_FALSE(f.Shown("DaoJuTipView"));
    EXPECT_TRUE(f.View().chuizi);
    // Arming costs nothing: the one hammer just added is still there.
    EXPECT_EQ(StockOf(PropKind::Hammer), 1);
    EXPECT_EQ(T.startGuild, 1);
    EXPECT_EQ(f.Prefs().GetInt("StartGuild", 0), 1);
    EXPECT_FALSE(f.View().DeleteStarGuildView->ActiveSelf());
}

TEST(PropGate, PressesWhileTheBoardIsClosedDoNothingAndMakeNoSound) {
    PropsFixture f;
    f.StartUp();
    f.LoadBoard(BottomRows({"RRGGYY...."}));
    f.Sound().TakeRecord();
    f.View().isCanClick = false;
    f.Press("DeleteStarBtn");
    // Opened again so that isnowGuoGuan alone has to stop the bomb; the two conditions are tested
    // one at a time.
    f.View().isCanClick = true;
    f.View().isnowGuoGuan = true;
    f.Press("ZDStarBtnVoid");
    EXPECT_TRUE(f.Sound().TakeRecord().empty());
    EXPECT_FALSE(f.View().chuizi);
    // Props start with a stock of 2 in this fixture, so 2 means unspent.
    EXPECT_EQ(StockOf(PropKind::Bomb), 2);
}

TEST(Hammer, PressedAgainDisarmsWithoutSpendingAndSettlesAfterATenth) {
    PropsFixture f;
    f.StartUp();
    f.LoadBoard(BottomRows({"RRGGYY...."}));
    f.Press("DeleteStarBtn");
    ASSERT_TRUE(f.View().chuizi);
    Star* target = f.HammerTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->GetNode().Find("kuang")->ActiveSelf());
    EXPECT_TRUE(PropBar::Instance->chuiziDJ->ActiveSelf());
    // The icon hovers 0.1 world units above its star.
    EXPECT_NEAR(PropBar::Instance->chuiziDJ->WorldPosition().y - target->GetNode().WorldPosition().y, 0.1f, 1e-4f);

    f.Press("DeleteStarBtn");
    EXPECT_FALSE(f.View().chuizi);
    EXPECT_FALSE(PropBar::Instance->chuiziDJ->ActiveSelf());
    EXPECT_FALSE(target->GetNode().Find("kuang")->ActiveSelf());
    EXPECT_EQ(StockOf(PropKind::Hammer), 2);
    // The settle step (0.1 s, then 0.3 s) ends by saving the board.
    f.Prefs().Delete("StarColorDate");
    // The save is due after 0.1 + 0.3 = 0.4 s. The checks at 0.39 s and 0.42 s close in on it from
    // both sides, and the pref was deleted first so that its return proves a new save.
    f.Wait(0.39);
    EXPECT_FALSE(f.Prefs().Has("StarColorDate"));
    f.Wait(0.03);
    EXPECT_TRUE(f.Prefs().Has("StarColorDate"));
}

TEST(Hammer, ArmingDrawsOnceAmongTheOccupiedCells) {
    PropsFixture f;
    f.StartUp();
    // Three stars on a board of a hundred cells.
    f.LoadBoard(BottomRows({"R.........", "RG........"}));
    f.Rng().ScriptInts({2});
    // The scripted 2 is an index into the occupied cells in row order: (0, 8), (0, 9), (1, 9).
    // Among all hundred cells, index 2 would be an empty one.
    f.Press("DeleteStarBtn");
    // Nothing left means that the draw was really made; the target alone could be right by chance.
    EXPECT_EQ(f.Rng().ScriptedLeft(), 0u);
    ASSERT_NE(f.HammerTarget(), nullptr);
    EXPECT_EQ(f.HammerTarget(), f.View().StarAt(1, 9));  // the third star in row order
}

TEST(Hammer, ATapMovesTheTargetAndASecondTapStrikesOnce) {
    PropsFixture f;
    f.StartUp();
    f.LoadBoard(BottomRows({"RRGGYY...."}));
    // Puts the hammer on the first star, so the tap at column 4 is sure to hit a different one.
    f.Rng().ScriptInts({0});
    f.Press("DeleteStarBtn");
    ASSERT_EQ(f.HammerTarget(), f.View().StarAt(0, 9));

    Star* a = f.View().StarAt(4, 9);
    f.Tap(4, 9);
    EXPECT_EQ(f.HammerTarget(), a);
    EXPECT_TRUE(a->GetNode().Find("kuang")->ActiveSelf());
    EXPECT_FALSE(f.View().StarAt(0, 9)->GetNode().Find("kuang")->ActiveSelf());
    // Moving the target is free; the stock goes down with the strike.
    EXPECT_EQ(StockOf(PropKind::Hammer), 2);

    // Taken before the strike because the node is destroyed later; the handle can still be asked
    // whether it is alive, while the pointer a must not be used by then.
    auto gone = a->GetNode().GetHandle();
    f.Tap(4, 9);
    EXPECT_EQ(StockOf(PropKind::Hammer), 1);
    EXPECT_EQ(f.Prefs().GetInt("DeleteStar", -1), 1);
    // The cell is empty at once although the node lives on for about 0.15 s, so the grid and the
    // screen differ in between.
    EXPECT_EQ(f.View().StarAt(4, 9), nullptr);
    EXPECT_FALSE(f.View().chuizi);
    EXPECT_FALSE(PropBar::Instance->chuiziDJ->ActiveSelf());
    EXPECT_FALSE(f.View().isCanClick);
    // From the first strike on, picked stars keep their raised layer; the last test in these files
    // relies on this.
    EXPECT_TRUE(BoardRecord::keepRaisedLayers.Get());
    EXPECT_NE(f.Find("Bao"), nullptr);
    f.Wait(0.14);
    EXPECT_TRUE(gone.Alive());
    f.Wait(0.02);
    EXPECT_FALSE(gone.Alive());
    f.Wait(1.3);  // the star scored as the first of a group; taps are back after the settle
    EXPECT_EQ(f.View().m_context->score, 5);
    EXPECT_TRUE(f.View().isCanClick);
}

TEST(Hammer, StrikeOnAHintedStarEndsTheWholeHint) {
    PropsFixture f;
    f.StartUp();
    f.LoadBoard(BottomRows({"R.........", "GGGYYRB..."}));
    // The hint starts by itself after a while; the three greens in row 9 are the largest group and
    // so the hinted one.
    ASSERT_TRUE(f.WaitUntil([&] { return !f.View().tipList.empty(); }, 10));
    std::vector<Star*> hinted = f.View().tipList;
    ASSERT_EQ(hinted.size(), 3u);

    f.Rng().ScriptInts({0});  // the lone red star on row 8
    f.Press("DeleteStarBtn");
    // The first tap moves the hammer from the red star to the middle green one, the second strikes
    // it.
    f.Tap(1, 9);
    f.Tap(1, 9);
    EXPECT_TRUE(f.View().tipList.empty());
    // The middle star is the one struck, so the loop looks at its two neighbours alone. A scale of
    // 1 shows that the pulse was not cut off half way.
    for (Star* s : {hinted[0], hinted[2]}) {
        EXPECT_FALSE(s->tween.IsActive());
        EXPECT_EQ(s->GetNode().localScale.x, 1);
    }
}

// Colours are numbered 0 red, 1 green, 2 yellow, 3 blue, 4 purple, which is the order used for
// removed and for the grid's cells.
struct BombCase {
    const char* name;
    std::string colours;  // placed from the bottom row up, left to right
    int removed;          // the colour that goes
};

void PrintTo(const BombCase& c, std::ostream* os) { *os << c.name; }

class BombColour : public ::testing::TestWithParam<BombCase> {};

// Lays the letters in rows of ten from the bottom, each row full before the next begins, so no
// star hangs over a gap and nothing falls before the bomb. The text may hold at most 100 letters.
std::string FillFromBottom(const std::string& colours) {
    std::string rows[10];
    for (auto& r : rows) r = "..........";
    // Letter 12 goes to rows[9 - 1][2], the third cell of the second row from the bottom.
    for (std::size_t i = 0; i < colours.size(); ++i) rows[9 - i / 10][i % 10] = colours[i];
    std::string board;
    for (auto& r : rows) board += r + "\n";
    return board;
}

TEST_P(BombColour, TheMostNumerousColourGoesTiesByGreenYellowBluePurpleRed) {
    const BombCase& c = GetParam();
    PropsFixture f;
    f.StartUp();
    f.LoadBoard(FillFromBottom(c.colours));
    rules::Grid before = f.Board();
    ASSERT_TRUE(f.Press("ZDStarBtnVoid"));
    // Read straight after the press: the removed colour leaves the grid at once, long before its
    // last node is gone.
    rules::Grid after = f.Board();
    for (int colour = 0; colour < 5; ++colour) {
        int was = 0, now = 0;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                was += before.cells[y][x] == colour;
                now += after.cells[y][x] == colour;
            }
        }
        // Counts are compared and not places, so this holds whether or not the other stars have
        // begun to fall.
        EXPECT_EQ(now, colour == c.removed ? 0 : was) << c.name << " colour " << colour;
    }
    EXPECT_EQ(StockOf(PropKind::Bomb), 1);
    EXPECT_EQ(f.Prefs().GetInt("ZdStar", -1), 1);
    EXPECT_FALSE(f.View().isCanClick);
}

// Red shares the lead in the first four boards and loses every time, to green, green, yellow and
// purple. It goes in the last one, where seven reds stand alone above three greens and two
// yellows.
INSTANTIATE_TEST_SUITE_P(
    Boards, BombColour,
    ::testing::Values(BombCase{"twelve green, twelve red", "GGGGGGGGGGGGRRRRRRRRRRRRYYYBB", 1},
                      BombCase{"eight of each", "GGGGGGGGRRRRRRRRYYYYYYYYBBBBBBBBPPPPPPPP", 1},
                      BombCase{"yellow ties red", "RRRRRRRRRRYYYYYYYYYYGGGGG", 2},
                      BombCase{"purple ties red", "RRRRRRRRRPPPPPPPPPBBB", 4},
                      BombCase{"red alone most", "RRRRRRRGGGYY", 0}),
    [](const auto& param) { return std::to_string(param.index); });

TEST(Bomb, TwentyStarsGoOverFiveSeventiethsAndScoreAsOneGroupThenSettleAtOne) {
    PropsFixture f;
    f.StartUp();
    // Row 9: ten green; row 8: ten green; row 7: red over the first column.
    f.LoadBoard(BottomRows({"RY........", "GGGGGGGGGG", "GGGGGGGGGG"}));
    auto last = f.View().StarAt(9, 8)->GetNode().GetHandle();  // collected last: bottom row first
    // Two greens lie under this star, so it reaches row 9 when gravity has run; its m_y therefore
    // marks the moment of settling.
    Star* red = f.View().StarAt(0, 7);
    ASSERT_TRUE(f.Press("ZDStarBtnVoid"));
    int lastGone = -1, settled = -1;
    // Frames of 1 ms make the measured times exact to the millisecond.
    for (int ms = 1; ms <= 1100; ++ms) {
        f.game->Frame(0.001);
        // The -1 guard keeps the first moment and stops later frames from overwriting it.
        if (lastGone < 0 && !last.Alive()) lastGone = ms;
        if (settled < 0 && red->m_y == 9) settled = ms;
    }
    EXPECT_EQ(lastGone, 570);
    EXPECT_EQ(settled, 1000);
    f.Wait(1);
    // The first five stars score 5, 15, 25, 35 and 45, together 125; the other fifteen score 50
    // each, 750 more, which makes 875.
    EXPECT_EQ(f.View().m_context->score, 125 + 50 * 15);
}

TEST(BoxStar, TakenByAPropOpensTheBoxPanelAndStaysTaken) {
    struct Case {
        const char* prop;
        double opensAfter;
    };
    // The bomb takes all five green stars: 5 × 0.1 s.
    for (Case c : {Case{"hammer", 0.1}, Case{"bomb", 0.5}}) {
        PropsFixture f;
        f.StartUp();
        f.Prefs().SetText("BoxSaveDate", R"({"x":0,"y":9})");
        f.Prefs().SetText("BoxExist", "true");
        f.Prefs().SetText("Isspecillevel", "False");
        f.Prefs().SetText("StarColorDate",
                          R"({"colorList":[{"x":8,"y":0,"color":0},{"x":8,"y":1,"color":0},)"
                          R"({"x":9,"y":0,"color":1},{"x":9,"y":1,"color":1},{"x":9,"y":2,"color":1},)"
                          R"({"x":9,"y":3,"color":1},{"x":9,"y":4,"color":1},{"x":9,"y":5,"color":2}]})");
        f.View().ReadJsonStarColor();
        ASSERT_TRUE(f.WaitUntil([&] { return f.View().isCanClick; }));
        // Makes sure the restored star carries the box; without it the panel checks below would
        // test nothing.
        ASSERT_NE(f.View().StarAt(0, 9)->GetNode().Find("Box1"), nullptr) << c.prop;
        if (std::string(c.prop) == "hammer") {
            // The hammer is already on the box star, so a single tap strikes it.
            f.Rng().ScriptInts({2});  // (0, 9), the third star in row order
            f.Press("DeleteStarBtn");
            f.Tap(0, 9);
        } else {
            // Five greens outnumber two reds and one yellow, so the bomb takes the whole green row
            // with the box star at its start.
            f.Press("ZDStarBtnVoid");
        }
        // The box counts as taken at once, before its panel opens.
        EXPECT_EQ(f.Prefs().GetText("BoxExist", ""), "false") << c.prop;
        // Checks 0.02 s before and 0.02 s after the expected moment: 0.08 and 0.12 s for the
        // hammer, 0.48 and 0.52 s for the bomb.
        f.Wait(c.opensAfter - 0.02);
        EXPECT_FALSE(f.Shown("BoxPanelView")) << c.prop;
        f.Wait(0.04);
        EXPECT_TRUE(f.Shown("BoxPanelView")) << c.prop;
        // Unlike a tap, the board goes on.
        f.Wait(1.5);
        EXPECT_GT(f.Board().StarCount(), 0) << c.prop;
        // Eight stars were loaded. Fewer than eight but more than none means that the prop's stars
        // went and the rest of the board stayed in play.
        EXPECT_LT(f.Board().StarCount(), 8) << c.prop;
    }
}

TEST(BoxStar, OnARestoredBoardItsPlaceIsSavedAsItFalls) {
    PropsFixture f;
    f.StartUp();
    // Column 0, row 8: x is the column here, while the same star is written with x 8 and y 0 in
    // StarColorDate below.
    f.Prefs().SetText("BoxSaveDate", R"({"x":0,"y":8})");
    f.Prefs().SetText("BoxExist", "true");
    f.Prefs().SetText("Isspecillevel", "False");
    f.Prefs().SetText("StarColorDate",
                      R"({"colorList":[{"x":8,"y":0,"color":0},{"x":9,"y":0,"color":2},{"x":9,"y":1,"color":1},)"
                      R"({"x":9,"y":2,"color":1}]})");
    f.View().ReadJsonStarColor();
    ASSERT_TRUE(f.WaitUntil([&] { return f.View().isCanClick; }));
    Star* box = f.View().StarAt(0, 8);
    ASSERT_NE(box->GetNode().Find("Box1"), nullptr);
    // The hammer takes the star under it; the box star falls one row.
    f.Rng().ScriptInts({1});
    f.Press("DeleteStarBtn");
    f.Tap(0, 9);
    f.Wait(1.5);
    // The same star object as before the fall, now one row down.
    EXPECT_EQ(f.View().StarAt(0, 9), box);
    // The saved place has to follow the fall, or the next restore would put the box on another
    // star.
    EXPECT_EQ(f.Prefs().GetText("BoxSaveDate", ""), R"({"x":0,"y":9})");
    EXPECT_EQ(f.Prefs().GetText("BoxExist", ""), "true");
}

TEST(Bomb, TakingTheStarOfAnArmedPropDisarmsIt) {
    PropsFixture f;
    f.StartUp();
    f.LoadBoard(BottomRows({"RGGGG.....", "GGGGGRRYY."}));
    // Index 0 is the red star at (0, 8), so 1 is the green star at (1, 8), one of the nine that
    // the bomb takes.
    f.Rng().ScriptInts({1});  // a green star on row 8
    f.Press("DeleteStarBtn");
    ASSERT_EQ(f.HammerTarget()->m_color, StarColorEnum::GREEN);
    f.Press("ZDStarBtnVoid");
    EXPECT_FALSE(f.View().chuizi);
    EXPECT_FALSE(PropBar::Instance->chuiziDJ->ActiveSelf());
    // The target has to be dropped along with the arming, since its node is about to be destroyed.
    EXPECT_EQ(f.HammerTarget(), nullptr);
    f.Wait(1.5);
    // The next tap is an ordinary one: the reds go as a group, no hammer is spent.
    ASSERT_TRUE(f.View().isCanClick);
    // Read after the bomb's points are in, so the difference below belongs to the tap alone.
    int score = f.View().m_context->score;
    // The red star from row 8 has fallen to (0, 9), and the two reds of row 9 have moved left
    // beside it over the emptied columns. Three stars score 5 + 15 + 25 = 45.
    f.Tap(0, 9);
    f.Wait(1.5);
    EXPECT_EQ(StockOf(PropKind::Hammer), 2);
    EXPECT_EQ(f.View().m_context->score, score + 45);  // the three reds closed up in row 9
}

TEST(Bomb, TakingTheColourChangesSelectionDisarmsIt) {
    PropsFixture f;
    f.StartUp();
    f.LoadBoard(BottomRows({"RGGGG.....", "GGGGGRRYY."}));
    f.Press("ChangeColor");
    ASSERT_TRUE(f.View().isChange);
    // Arming draws its own star, so the tap makes sure that the selected one is green and goes
    // with the bomb.
    f.Tap(2, 8);  // a green star
    f.Press("ZDStarBtnVoid");
    EXPECT_FALSE(f.View().isChange);
    EXPECT_FALSE(PropBar::Instance->AllColorS->ActiveSelf());
    EXPECT_FALSE(PropBar::Instance->changeColor);
    f.Wait(1.5);
    EXPECT_EQ(StockOf(PropKind::ColorChange), 2);
}


TEST(Hammer, AStarOncePickedStaysUnderThePanels) {
    PropsFixture f;
    f.StartUp();
    f.LoadBoard(BottomRows({"RRGGYY...."}));
    // One index for each of the two armings; both put the hammer on the first star, away from the
    // stars tapped later.
    f.Rng().ScriptInts({0, 0});
    f.Press("DeleteStarBtn");
    f.Tap(4, 9);  // picks the star: it draws raised
    f.Tap(4, 9);  // strikes: from now on picked stars keep their raised layer
    ASSERT_TRUE(f.WaitUntil([&] { return f.View().isCanClick; }));
    f.Press("DeleteStarBtn");
    ASSERT_TRUE(f.View().chuizi) << "the hammer did not arm again";
    Star* picked = f.View().StarAt(2, 9);
    f.Tap(2, 9);
    f.Tap(3, 9);  // picking another star leaves the first one raised
    ASSERT_TRUE(BoardRecord::keepRaisedLayers.Get());
    // The canvas is what raises the star, and it is still there after another star was picked, so
    // the panel really has something to cover.
    ASSERT_NE(picked->GetNode().GetComponent<tk::Canvas>(), nullptr);
    f.View().OpenSetting();
    f.Frames(2);
    const tk::Vec3 at = picked->GetNode().WorldPosition();
    // Asks which node lies on top at the star's own position. It has to be some node, and not the
    // star itself.
    tk::PickResult pick = tk::Pick(f.game->Scene(), {at.x, at.y});
    ASSERT_NE(pick.target, nullptr);
    EXPECT_NE(pick.target, &picked->GetNode()) << "the raised star draws over the settings panel";
}

}  // namespace
}  // namespace gp::testing
