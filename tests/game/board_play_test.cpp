// The game view's board play: taps, removal timing, points, the settle step, the hint,
// saving and restoring the board.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "app/Toast.h"
#include "board/rules/PresetBoard.h"
#include "board/rules/SavedBoardFormat.h"
#include "platform/core/ResourceStore.h"
#include "props/PropKind.h"

namespace gp::testing {
namespace {

// Bottom rows only; everything above is empty.
std::string Bottom(std::string_view row8, std::string_view row9) {
    // Eight empty rows plus the two given ones make the full ten, so the arguments land on rows 8
    // and 9, counted from 0 at the top.
    std::string board;
    for (int i = 0; i < 8; ++i) board += "..........\n";
    return board + std::string(row8) + "\n" + std::string(row9) + "\n";
}

TEST(StartUp, FreshInstallLandsOnTheFirstPresetBoard) {
    GameFixture f;
    f.StartUp();
    auto preset = rules::ParsePresetBoard(*f.services.resources->Text("stardate/1"));
    ASSERT_TRUE(preset.grid);
    EXPECT_EQ(f.Board(), *preset.grid);
    EXPECT_TRUE(f.View().isfirstspicellevel);
    EXPECT_EQ(f.View().m_context->level, 1);
    // Only the sum over the four kinds is held to 8, not how it is split between them.
    EXPECT_EQ(StockOf(PropKind::Hammer) + StockOf(PropKind::Bomb) + StockOf(PropKind::ColorChange) + StockOf(PropKind::Reset), 8);
    EXPECT_EQ(T.maxlevel, 1);
    EXPECT_EQ(T.reportlevel, 1);
    EXPECT_TRUE(T.musicOn && T.soundsOn && T.shockOn);
    EXPECT_EQ(f.Prefs().GetInt("NewplayerGuildNum", 0), 1);
    // Taps open once the stars have dropped in, one per frame.
    EXPECT_FALSE(f.View().isCanClick);
    EXPECT_TRUE(f.WaitUntil([&] { return f.View().isCanClick; }, 3));
}

TEST(StartUp, SecondLaunchMarksTheGuideOverAndMutedMusicStaysOff) {
    GameFixture f;
    // The stored values go in before StartUp, because start-up is what reads them.
    f.Prefs().SetInt("NewplayerGuildNum", 1);
    f.Prefs().SetInt("StartGuild", 0);
    f.Prefs().SetText("musicOn", "False");
    f.StartUp();
    EXPECT_EQ(T.startGuild, 1);
    EXPECT_FALSE(T.musicOn);
    for (const auto& s : f.Sound().Record()) EXPECT_EQ(s.find("music:start"), std::string::npos) << s;
}

TEST(StartUp, RefusedPresetBoardFallsBackToARegularBoard) {
    GameFixture f;
    // Two rows of three numbers fall short of the ten by ten a preset needs, so the parser refuses
    // the text and the game has to deal a board of its own.
    f.services.resources->RegisterText("stardate/1", "1,2,3\r4,5,6\r");
    f.StartUp();
    EXPECT_EQ(f.Board().StarCount(), 100);
    for (const auto& row : f.Board().cells) {
        for (int c : row) EXPECT_LE(c, 2);  // level 1: three colours
    }
}

TEST(Tap, PairVanishesSixtyMillisecondsApartAndSettlesAt160) {
    GameFixture f;
    f.StartUp();
    f.LoadBoard(Bottom("..........", "RRGGYY...."));
    // Handles, not pointers: these two stars are destroyed during the test, and a handle can still
    // be asked afterwards whether its star is alive. The green star is outside the tapped group
    // and survives, so a plain pointer does for it.
    auto first = f.View().StarAt(0, 9)->GetNode().GetHandle();
    auto second = f.View().StarAt(1, 9)->GetNode().GetHandle();
    Star* green = f.View().StarAt(2, 9);
    f.Tap(0, 9);
    int firstGone = -1, secondGone = -1, settled = -1;
    // Frames of 0.001 s make the loop counter the time since the tap in milliseconds. Each moment
    // is noted once, at the first frame where it is seen.
    for (int ms = 1; ms <= 400; ++ms) {
        f.game->Frame(0.001);
        if (firstGone < 0 && !first.Alive()) firstGone = ms;
        if (secondGone < 0 && !second.Alive()) secondGone = ms;
        // Columns 0 and 1 are empty after the removal, so the green star of column 2 ends in
        // column 0; finding it there marks the settle step.
        if (settled < 0 && f.View().StarAt(0, 9) == green) settled = ms;
    }
    EXPECT_EQ(firstGone, 1);
    EXPECT_EQ(secondGone, 60);
    EXPECT_EQ(settled, 160);
    // Two closed columns plus the four that were empty from the start.
    EXPECT_EQ(f.View().emptyLine, 6);
    // The node keeps the name of the cell it was made for, while m_x follows the star. Code that
    // needs the present cell has to read the fields, not the name.
    EXPECT_EQ(green->GetNode().Name(), "2_9");
    EXPECT_EQ(green->m_x, 0);
}

TEST(DropIn, TheBoardTakesTapsOnlyOnceEveryStarHasLanded) {
    GameFixture f;
    f.StartUp();
    f.Prefs().SetText("StarColorDate", rules::BoardToJson(rules::Grid::FromAscii(
                                           "RRGGBBYYPP\nRRGGBBYYPP\nRRGGBBYYPP\nRRGGBBYYPP\nRRGGBBYYPP\n"
                                           "RRGGBBYYPP\nRRGGBBYYPP\nRRGGBBYYPP\nRRGGBBYYPP\nRRGGBBYYPP")));
    f.Prefs().SetText("BoxExist", "false");
    f.View().ReadJsonStarColor();
    ASSERT_TRUE(f.WaitUntil([&] { return f.View().isCanClick; }));
    // A group taken while stars still fall would settle under a drop that puts them back.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            Star* star = f.View().StarAt(x, y);
            ASSERT_NE(star, nullptr);
            const tk::Vec2 at = star->GetNode().AnchoredPosition();
            // Cells are 102 units apart and y grows downwards on the board but upwards in the
            // layout, so the star at column 3, row 2 rests at (306, -204).
            EXPECT_FLOAT_EQ(at.x, 102.0f * x) << x << "," << y;
            EXPECT_FLOAT_EQ(at.y, -102.0f * y) << x << "," << y;
        }
    }
}

TEST(Tap, LoneStarsAndClosedInputDoNothing) {
    GameFixture f;
    f.StartUp();
    f.LoadBoard(Bottom("..........", "RGRRYY...."));
    // The green star has a red one on either side and empty cells elsewhere, so its group is just
    // itself. Such a tap must leave input open.
    f.Tap(1, 9);
    EXPECT_TRUE(f.View().isCanClick);
    f.View().isCanClick = false;
    // This is a real pair, refused only because input is closed. The second that follows is far
    // longer than a removal takes, so all six stars must still be there.
    f.Tap(2, 9);
    f.Wait(1);
    EXPECT_EQ(f.Board().StarCount(), 6);
}

// The points per star grow with the group: 20 for 2 is 10 each, 125 for 5 is 25 each, 375 for 10
// is 37.5 each.
struct GroupCase {
    int size;
    int points;
};

class GroupPoints : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupPoints, GroupScoresTheSumOfItsPlaces) {
    GameFixture f;
    f.StartUp();
    const auto& c = GetParam();
    // The rest of the row alternates G and Y, so nothing there adds to the red group: size 5 gives
    // RRRRRGYGYG.
    std::string row9(static_cast<std::size_t>(c.size), 'R');
    while (row9.size() < 10) row9 += row9.size() % 2 ? 'G' : 'Y';
    // The green pair above falls once the red stars are gone and stays a group, so the board is
    // not over and no end bonus mixes into the score.
    f.LoadBoard(Bottom("GG........", row9));
    f.Tap(0, 9);
    f.Wait(1.5);  // every point has landed; no bonus yet
    EXPECT_EQ(f.View().m_context->score, c.points);
    EXPECT_EQ(f.Prefs().GetInt("Score", -1), c.points);
    EXPECT_EQ(f.Prefs().GetInt("JudgeDeleteStar", -1), c.size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GroupPoints, ::testing::Values(GroupCase{2, 20}, GroupCase{5, 125}, GroupCase{10, 375}));

// Four stars earn no spoken praise, seven and ten each their own sound. The banner itself is not
// looked at here.
TEST(Tap, PraiseBannerAndSpokenPraiseFollowTheGroupSize) {
    struct Case {
        int size;
        const char* sound;
    };
    for (Case c : {Case{4, nullptr}, Case{7, "unbelievable"}, Case{10, "excellent"}}) {
        GameFixture f;
        f.StartUp();
        std::string row9(static_cast<std::size_t>(c.size), 'R');
        while (row9.size() < 10) row9 += row9.size() % 2 ? 'G' : 'Y';
        f.LoadBoard(Bottom("GG........", row9));
        // Empties the record, so sounds from start-up and loading cannot pass for praise.
        f.Sound().TakeRecord();
        f.Tap(0, 9);
        // Read without running a frame after the tap, so the praise has to start within the tap
        // itself.
        auto record = f.Sound().TakeRecord();
        bool praised = false;
        // The pop sound is left out, as it does not count as praise; any other music resource
        // does.
        for (const auto& s : record) praised |= s.starts_with("Resources://Music/") && s != "Resources://Music/pop";
        if (c.sound) {
            EXPECT_NE(std::find(record.begin(), record.end(), std::string("Resources://Music/") + c.sound), record.end());
        } else {
            EXPECT_FALSE(praised);
        }
    }
}

TEST(Hint, LargestGroupPulsesAfterThreeQuietSecondsAndTiesGoToTheFirst) {
    GameFixture f;
    f.StartUp();
    // Five pairs tie at two stars: yellow in row 8, green standing in column 2, and red, blue and
    // purple in row 9. Scan order alone decides which one pulses.
    f.LoadBoard(Bottom("YYG.......", "RRGBBPP..."));
    ASSERT_TRUE(f.WaitUntil([&] { return !f.View().tipList.empty(); }, 6));
    ASSERT_EQ(f.View().tipList.size(), 2u);
    // Row by row from the top: the yellow pair of row 8 comes before any pair of row 9.
    EXPECT_EQ(f.View().tipList[0]->m_y, 8);
    EXPECT_EQ(f.View().tipList[0]->m_color, StarColorEnum::YELLOW);

    // A move cancels the hint and restarts the quiet time.
    f.Tap(5, 9);
    EXPECT_TRUE(f.View().tipList.empty());
    // Measured from the tap, the hint is still absent at 4.9 s and must be back at 5.1 s, so the
    // quiet time after this move ends between the two.
    f.Wait(4.9);
    EXPECT_TRUE(f.View().tipList.empty());
    f.Wait(0.2);
    EXPECT_EQ(f.View().tipList.size(), 2u);
}

TEST(SavedBoard, SurvivesGravityAndRestoresCellByCell) {
    GameFixture f;
    f.StartUp();
    f.LoadBoard(Bottom("GYB.......", "RRPGGY...."));
    f.Tap(0, 9);
    f.Wait(1);
    rules::Grid played = f.Board();
    auto saved = nlohmann::json::parse(f.Prefs().GetText("StarColorDate", ""));
    // With the red pair gone, G and Y drop to row 9 and only the blue star is left in row 8. It is
    // first in reading order, so it is stored as x 8 (row), y 2 (column), color 3.
    EXPECT_EQ(saved["colorList"][0], (nlohmann::json{{"x", 8}, {"y", 2}, {"color", 3}}));
    f.View().ReadJsonStarColor();
    EXPECT_EQ(f.Board(), played);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            if (Star* s = f.View().StarAt(x, y)) {
                // Restoring makes the stars anew, so here the names match the present cells,
                // unlike after a settle step.
                EXPECT_EQ(s->GetNode().Name(), std::to_string(x) + "_" + std::to_string(y));
                EXPECT_EQ(s->m_x, x);
                EXPECT_EQ(s->m_y, y);
            }
        }
    }
}

// One stored form: what the game writes after a move is the rules' form of its board.
TEST(SavedBoard, TheGameWritesTheRulesForm) {
    GameFixture f;
    f.StartUp();
    f.LoadBoard(Bottom("GYB.......", "RRPGGY...."));
    f.Tap(0, 9);
    f.Wait(1);
    // Compared as text, so the order of entries and fields has to match as well as the board.
    EXPECT_EQ(f.Prefs().GetText("StarColorDate", ""), rules::BoardToJson(f.Board()));
    EXPECT_EQ(rules::BoardFromJson(f.Prefs().GetText("StarColorDate", "")), f.Board());
}

TEST(SavedBoard, EntryRowAndColumnAreSwappedAsStored) {
    GameFixture f;
    f.StartUp();
    f.Prefs().SetText("StarColorDate", R"({"colorList":[{"x":2,"y":7,"color":4}]})");
    f.Prefs().SetText("Isspecillevel", "False");
    f.View().ReadJsonStarColor();
    // The stored x 2 is the row and y 7 the column, while StarAt takes the column first.
    ASSERT_NE(f.View().StarAt(7, 2), nullptr);
    EXPECT_EQ(f.View().StarAt(7, 2)->m_color, StarColorEnum::PURPLE);
    EXPECT_EQ(f.Board().StarCount(), 1);
}

TEST(SavedBoard, UnreadableSavesSetUpARegularBoardAndTouchNothingElse) {
    // In turn: no JSON at all, a row off the board, a colour beyond 4, a list that is a string,
    // and a coordinate given as text.
    for (const char* bad : {"not json", R"({"colorList":[{"x":12,"y":0,"color":1}]})",
                            R"({"colorList":[{"x":1,"y":0,"color":7}]})", R"({"colorList":"x"})",
                            R"({"colorList":[{"x":"1","y":0,"color":1}]})"}) {
        GameFixture f;
        f.StartUp();
        f.Prefs().SetInt("Score", 1234);
        f.Prefs().SetText("StarColorDate", bad);
        f.View().ReadJsonStarColor();
        EXPECT_EQ(f.Board().StarCount(), 100) << bad;
        // The stored score is held to the view's own score, not to 1234: the two must agree after
        // the fallback.
        EXPECT_EQ(f.Prefs().GetInt("Score", 0), f.View().m_context->score) << bad;
    }
}

TEST(BoxStar, TakenByATapKeepsThePointsAndDealsANewBoardWithAProp) {
    GameFixture f;
    f.StartUp();
    // Here x is the column and y the row, the reverse of the entries in StarColorDate: this box
    // sits on the star that is stored below as x 9, y 0.
    f.Prefs().SetText("BoxSaveDate", R"({"x":0,"y":9})");
    f.Prefs().SetText("BoxExist", "true");
    f.Prefs().SetText("Isspecillevel", "False");
    f.Prefs().SetText("StarColorDate",
                      R"({"colorList":[{"x":9,"y":0,"color":0},{"x":9,"y":1,"color":0},{"x":9,"y":2,"color":1},{"x":9,"y":3,"color":1}]})");
    f.View().ReadJsonStarColor();
    ASSERT_TRUE(f.WaitUntil([&] { return f.View().isCanClick; }));
    ASSERT_NE(f.View().StarAt(0, 9)->GetNode().Find("Box1"), nullptr);
    int props = StockOf(PropKind::Hammer) + StockOf(PropKind::Bomb) + StockOf(PropKind::ColorChange) + StockOf(PropKind::Reset);
    int level = f.View().m_context->level;
    f.Tap(0, 9);
    // Checked before any frame runs: the tap itself must clear the mark, or a save restored at
    // this point would still hold the box.
    EXPECT_EQ(f.Prefs().GetText("BoxExist", ""), "false");
    f.Frames(2);
    EXPECT_EQ(f.Board().StarCount(), 100);
    EXPECT_EQ(StockOf(PropKind::Hammer) + StockOf(PropKind::Bomb) + StockOf(PropKind::ColorChange) + StockOf(PropKind::Reset), props + 1);
    // The old board's settle step must not open taps during the new board's drop-in.
    f.Wait(0.6);
    EXPECT_FALSE(f.View().isCanClick);
    f.Wait(1);
    // The 20 points of the tapped pair survive the change of board, and the level does not move
    // on.
    EXPECT_EQ(f.View().m_context->score, 20);
    EXPECT_EQ(f.View().m_context->level, level);
}

}  // namespace
}  // namespace gp::testing

namespace gp::testing {
namespace {

TEST(Toast, EachMessageStaysItsFullTwoSeconds) {
    GameFixture f;
    f.StartUp();
    ShowToast("first");
    f.Wait(1.5);
    ShowToast("second");
    f.Wait(1.0);  // the first message's timer has run out: the second must still show
    EXPECT_TRUE(f.View().tipWindow->ActiveSelf());
    EXPECT_EQ(f.View().tipText->text, "second");
    // Now 2.1 s after the second message, whose own two seconds are over.
    f.Wait(1.1);
    EXPECT_FALSE(f.View().tipWindow->ActiveSelf());
}

// The bridge's toasts (ShowToast) and the view's ShowTip are one toast: a message from either
// restarts the other's timer. With no game running, a toast is dropped.
TEST(Toast, TheViewAndTheServiceShareOneWindowAndTimer) {
    // The fixture is made only on the next line, so no game can take this message. It must neither
    // crash nor reach the game started afterwards.
    ShowToast("between games");
    GameFixture f;
    f.StartUp();
    ShowToast("first");
    f.Wait(1.5);
    ShowToast("second");
    f.Wait(1.0);
    EXPECT_TRUE(f.View().tipWindow->ActiveSelf());
    EXPECT_EQ(f.View().tipText->text, "second");
    f.Wait(1.1);
    EXPECT_FALSE(f.View().tipWindow->ActiveSelf());
}

TEST(StoredValues, TextWhereNumbersBelongReadsAsTheDefaults) {
    GameFixture f;
    // Text stored under keys that are read as numbers must give the default, not stop start-up:
    // level 1, score 0, and no offer to continue a game.
    f.Prefs().SetText("Score", "lots");
    f.Prefs().SetText("Level", "ten");
    f.Prefs().SetText("DeleteStar", "x");
    f.StartUp();
    EXPECT_EQ(T.score, 0);
    EXPECT_EQ(StockOf(PropKind::Hammer), 2);
    EXPECT_EQ(f.View().m_context->level, 1);
    EXPECT_EQ(f.Find("ContinueGameView"), nullptr);
}

}  // namespace
}  // namespace gp::testing
