// Board rules on ASCII boards: R G Y B P are colours 0..4, '.' is empty.
#include <array>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/rules/ColorDraw.h"
#include "board/rules/Grid.h"
#include "board/rules/GroupSearch.h"
#include "board/rules/PresetBoard.h"
#include "board/rules/PropRules.h"
#include "board/rules/SavedBoardFormat.h"
#include "board/rules/Settle.h"

namespace gp::rules {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Table cases print by name in failure messages.
template <typename Case>
  requires requires(const Case& c) { c.name; }
// Lives in the same namespace as the case types, so GoogleTest finds it by argument lookup. The
// constraint limits it to types with a name member; a type without one needs its own overload, as
// DrawCase has.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// ---------------------------------------------------------------- group search

// An R ring around a G star, with Y stars queued in between: the breadth-first
// order (left, up, right, down) differs from a depth-first one and from the
// orders of other neighbour sequences.
const Grid kRingBoard = Grid::FromBottomAscii(R"(
  .RRRY.....
  YRGR......
  .RRR......
)");

// The cells in expected are listed in the order the search must return them, starting with the
// tapped one.
struct GroupCase {
  const char* name;
  Cell tapped;
  std::vector<Cell> expected;
};

class FindGroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(FindGroupTest, ReturnsTheGroupInSearchOrder) {
  const auto& c = GetParam();
  // Order counts here, not just membership. From (1,7) the search queues (2,7) to the right and
  // then (1,8) below; (2,7) adds (3,7), (1,8) adds (1,9), and so on round the ring to (3,9).
  EXPECT_THAT(FindGroup(kRingBoard, c.tapped.x, c.tapped.y), ElementsAreArray(c.expected));
}

// A lone star comes back as a group of one, so a caller has to test for at least two cells before
// it removes anything. Empty and off-board cells, negative ones included, give an empty list.
INSTANTIATE_TEST_SUITE_P(
    RingBoard, FindGroupTest,
    ::testing::Values(
        GroupCase{"TopLeftOfRing", {1, 7}, {{1, 7}, {2, 7}, {1, 8}, {3, 7}, {1, 9}, {3, 8}, {2, 9}, {3, 9}}},
        GroupCase{"BottomRightOfRing", {3, 9}, {{3, 9}, {2, 9}, {3, 8}, {1, 9}, {3, 7}, {1, 8}, {2, 7}, {1, 7}}},
        GroupCase{"LoneStar", {2, 8}, {{2, 8}}},
        GroupCase{"EmptyCell", {5, 5}, {}},
        GroupCase{"OffBoard", {10, 9}, {}},
        GroupCase{"NegativeCell", {-1, 0}, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// A board is over when no two neighbouring stars share a colour, so an empty board is over too.
struct BoardOverCase {
  const char* name;
  const char* board;
  bool over;
};

class IsBoardOverTest : public ::testing::TestWithParam<BoardOverCase> {};

TEST_P(IsBoardOverTest, AnswersWhetherAGroupIsLeft) {
  EXPECT_EQ(IsBoardOver(Grid::FromAscii(GetParam().board)), GetParam().over);
}

// The second board differs from the first in one cell: (9,8) is R instead of G and so matches its
// neighbours. The blue pair is alone in each of its rows, so only a vertical comparison finds it.
// The boards with gaps make sure that neighbouring empty cells are not taken for a group.
INSTANTIATE_TEST_SUITE_P(
    Boards, IsBoardOverTest,
    ::testing::Values(BoardOverCase{"AllIsolated",
                                    "RGRGRGRGRG\nGRGRGRGRGR\nRGRGRGRGRG\nGRGRGRGRGR\nRGRGRGRGRG\n"
                                    "GRGRGRGRGR\nRGRGRGRGRG\nGRGRGRGRGR\nRGRGRGRGRG\nGRGRGRGRGR\n",
                                    true},
                      BoardOverCase{"OnePairAtBottomRightCorner",
                                    "RGRGRGRGRG\nGRGRGRGRGR\nRGRGRGRGRG\nGRGRGRGRGR\nRGRGRGRGRG\n"
                                    "GRGRGRGRGR\nRGRGRGRGRG\nGRGRGRGRGR\nRGRGRGRGRR\nGRGRGRGRGR\n",
                                    false},
                      BoardOverCase{"OneVerticalPairOnTheRightEdge",
                                    "..........\n..........\n..........\n..........\n..........\n"
                                    "..........\n..........\n..........\n.........B\n.........B\n",
                                    false},
                      BoardOverCase{"IsolatedStarsWithGaps",
                                    "..........\n..........\n..........\n..........\n..........\n"
                                    "..........\n..........\n.R........\n.G.R......\nRYRYP.....\n",
                                    true},
                      BoardOverCase{"EmptyBoard",
                                    "..........\n..........\n..........\n..........\n..........\n"
                                    "..........\n..........\n..........\n..........\n..........\n",
                                    true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LargestGroupTest, TieGoesToTheGroupMetFirstInScanOrder) {
  // Two groups of three: G is met first row by row, R first column by column.
  const Grid grid = Grid::FromAscii(R"(
    ..........
    ..........
    .......GGG
    R.........
    R.......Y.
    R.........
    ..........
    ..B.......
    ..........
    ..........
  )");
  // The green group starts in row 2 and the red one in row 3, so the scan by rows meets green
  // first. By columns, red in column 0 comes before green in column 7.
  EXPECT_THAT(LargestGroup(grid), ElementsAre(Cell{7, 2}, Cell{8, 2}, Cell{9, 2}));
  EXPECT_THAT(LargestGroup(grid, ScanOrder::ColumnByColumn), ElementsAre(Cell{0, 3}, Cell{0, 4}, Cell{0, 5}));
}

// Only a strictly larger group replaces the best so far: the three green stars are met first by
// rows, but the four yellow ones beat them.
TEST(LargestGroupTest, StrictlyLargerLaterGroupWinsAndIsSearchedFromItsFirstStar) {
  const Grid grid = Grid::FromAscii(R"(
    .......GGG
    ..........
    ..........
    ..........
    ..........
    ..........
    ..........
    ..YY......
    ...Y......
    ...YR.....
  )");
  // Both scans reach the yellow group at (2,7), its leftmost and topmost star, so the search
  // starts there and the order of cells is the same.
  EXPECT_THAT(LargestGroup(grid), ElementsAre(Cell{2, 7}, Cell{3, 7}, Cell{3, 8}, Cell{3, 9}));
  EXPECT_THAT(LargestGroup(grid, ScanOrder::ColumnByColumn),
              ElementsAre(Cell{2, 7}, Cell{3, 7}, Cell{3, 8}, Cell{3, 9}));
}

// A group needs two stars, so neither a row of alternating colours nor an empty grid has a largest
// one; the answer is an empty list.
TEST(LargestGroupTest, NoGroupOfTwoGivesNothing) {
  EXPECT_THAT(LargestGroup(Grid::FromBottomAscii("RGRGRGRGRG")), IsEmpty());
  EXPECT_THAT(LargestGroup(Grid{}), IsEmpty());
}

// ---------------------------------------------------------------- settling

// Replays moves on star identities, checking that every move takes an existing
// star to a free cell, and returns the colours the replayed stars end up with.
Grid ReplayMoves(const Grid& before, const std::vector<Move>& moves) {
  // Each star gets the number of its starting cell, row times ten plus column, so the one at
  // column 3, row 7 is 73; -1 marks a free cell. Colours alone could not tell two stars of one
  // colour apart.
  std::array<std::array<int, kColumns>, kRows> ids{};
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) ids[y][x] = before.cells[y][x] == kEmpty ? -1 : y * kColumns + x;
  }
  for (const Move& m : moves) {
    EXPECT_TRUE(IsOnBoard(m.from) && IsOnBoard(m.to)) << m;
    EXPECT_NE(ids[m.from.y][m.from.x], -1) << "no star to move: " << m;
    EXPECT_EQ(ids[m.to.y][m.to.x], -1) << "landing cell taken: " << m;
    // Moves the number and frees the old cell in one step, so a later move in the list may land
    // there. This is why the order of the list matters.
    ids[m.to.y][m.to.x] = std::exchange(ids[m.from.y][m.from.x], -1);
  }
  Grid after;
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      const int id = ids[y][x];
      // Turns the number back into the starting cell: 73 / 10 is row 7 and 73 % 10 is column 3.
      // The colour is read from the board as it was before the moves.
      if (id != -1) after.cells[y][x] = before.cells[id / kColumns][id % kColumns];
    }
  }
  return after;
}

TEST(GravityTest, StarsFallByTheEmptyCellsBelowThemInVisitOrder) {
  Grid grid = Grid::FromAscii(R"(
    ...R......
    ..........
    ..........
    ..........
    ..........
    R.........
    ..Y.......
    GBY.......
    .B........
    .BP.......
  )");
  // Gravity changes the grid it is given, so the replay below needs a copy of the start.
  const Grid before = grid;
  const auto moves = Gravity(grid);
  // Columns go left to right and each is visited from the bottom up. In column 0, G has two empty
  // cells below it and falls from row 7 to 9; R has three and falls from 5 to 8. In column 2 the
  // lower Y must leave row 7 before the upper one can land there.
  EXPECT_THAT(moves, ElementsAre(Move{{0, 7}, {0, 9}}, Move{{0, 5}, {0, 8}}, Move{{2, 7}, {2, 8}},
                                 Move{{2, 6}, {2, 7}}, Move{{3, 0}, {3, 9}}));
  EXPECT_EQ(grid.ToAscii(), Grid::FromBottomAscii(R"(
    .BY.......
    RBY.......
    GBPR......
  )").ToAscii());
  // The returned moves and the changed grid must tell the same story: playing the moves on the old
  // board has to give the new one.
  EXPECT_EQ(ReplayMoves(before, moves), grid);
}

// Columns 1 to 3 hold gaps between the stars, yet no star has an empty cell beneath it. Gravity
// leaves empty columns alone; closing them is the job of CloseColumns.
TEST(GravityTest, PackedBoardDoesNotMove) {
  Grid grid = Grid::FromBottomAscii(R"(
    R...G.....
    RG..GY....
  )");
  const Grid before = grid;
  EXPECT_THAT(Gravity(grid), IsEmpty());
  EXPECT_EQ(grid, before);
}

TEST(CloseColumnsTest, RemovedColumnZeroShiftsEveryColumnLeftInOrder) {
  Grid grid = Grid::FromBottomAscii(R"(
    .G.B......
    .RGBPRGBPR
  )");
  // The counter goes in by reference: it carries the number of columns already closed and comes
  // back raised by the newly closed ones.
  int emptyLine = 0;
  const auto moves = CloseColumns(grid, emptyLine);
  EXPECT_EQ(emptyLine, 1);
  EXPECT_EQ(grid.ToAscii(), Grid::FromBottomAscii(R"(
    G.B.......
    RGBPRGBPR.
  )").ToAscii());
  // Columns move left to right and, within a column, the upper star goes first: (1,8) before
  // (1,9). This is the reverse of the order in which Gravity visits a column.
  EXPECT_THAT(moves, ElementsAre(Move{{1, 8}, {0, 8}}, Move{{1, 9}, {0, 9}}, Move{{2, 9}, {1, 9}},
                                 Move{{3, 8}, {2, 8}}, Move{{3, 9}, {2, 9}}, Move{{4, 9}, {3, 9}},
                                 Move{{5, 9}, {4, 9}}, Move{{6, 9}, {5, 9}}, Move{{7, 9}, {6, 9}},
                                 Move{{8, 9}, {7, 9}}, Move{{9, 9}, {8, 9}}));
}

// emptyLineBefore is the count the caller already holds for earlier moves, and emptyLineAfter what
// it must hold after this one.
struct CloseCase {
  const char* name;
  const char* before;  // bottom rows
  int emptyLineBefore;
  const char* after;
  int emptyLineAfter;
};

class CloseColumnsTableTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseColumnsTableTest, ClosesEmptyColumnsAndCountsThem) {
  const auto& c = GetParam();
  Grid grid = Grid::FromBottomAscii(c.before);
  const Grid before = grid;
  int emptyLine = c.emptyLineBefore;
  const auto moves = CloseColumns(grid, emptyLine);
  EXPECT_EQ(grid.ToAscii(), Grid::FromBottomAscii(c.after).ToAscii());
  EXPECT_EQ(emptyLine, c.emptyLineAfter);
  // Also proves that no move lands on a star that has not left its cell yet.
  EXPECT_EQ(ReplayMoves(before, moves), grid);
}

// In R.G.YBPRGB, G passes one gap and moves one column, Y passes two and moves two. In RG.YBPRG..
// the two columns at the right are already counted, so only the gap at column 2 is added and 2
// becomes 3. An emptied last column is counted although nothing moves. In each case the count ends
// as the number of empty columns on the right.
INSTANTIATE_TEST_SUITE_P(
    Boards, CloseColumnsTableTest,
    ::testing::Values(CloseCase{"TwoEmptyColumnsCloseInOneStep", "..RGBPRGBP", 0, "RGBPRGBP..", 2},
                      CloseCase{"StarShiftsAcrossTwoGaps", "R.G.YBPRGB", 0, "RGYBPRGB..", 2},
                      CloseCase{"AlreadyClosedColumnsAreNotCountedAgain", "RG.YBPRG..", 2, "RGYBPRG...", 3},
                      CloseCase{"LastColumnEmptiedNeedsNoMove", "RGBPRGBPR.", 0, "RGBPRGBPR.", 1},
                      CloseCase{"NoEmptyColumn", "RGBPRGBPRG", 0, "RGBPRGBPRG", 0},
                      CloseCase{"ClearedBoardCountsEveryColumn", "..........", 3, "..........", 10},
                      CloseCase{"TallColumnsKeepTheirRows", "..G.......\n.RG.Y.....\n.RGYYBBPRG", 0,
                                ".G........\nRG.Y......\nRGYYBBPRG.", 1}),
    [](const auto& p) { return std::string(p.param.name); });

// Falling has to come first. G drops to row 9 and R to row 8 in column 0, and the two Y come to
// rest on B in column 2; then column 1 closes and everything right of it moves one column left.
TEST(SettleTest, FallsThenClosesColumns) {
  // The board after a removal emptied column 1 and holes in columns 0 and 2.
  const Grid removed = Grid::FromBottomAscii(R"(
    R.Y.......
    ..Y.......
    G.........
    ..BRGBPRGB
  )");
  EXPECT_EQ(Settle(removed, 0).ToAscii(), Grid::FromBottomAscii(R"(
    .Y........
    RY........
    GBRGBPRGB.
  )").ToAscii());
}

// ---------------------------------------------------------------- colour draws

TEST(ColorDrawTest, LevelTables) {
  struct Row {
    int level;
    int colors;
    StarColorPArgs args;
  };
  // Takes both ends of each band of levels, 1 to 4, 5 to 7, 8 to 10 and 11 to 12, then 13 and a
  // far higher level for the open last band. An error of one at a border shows up here.
  const Row rows[] = {{1, 3, {1, 51, 15}},  {4, 3, {1, 51, 15}},  {5, 4, {1, 71, 25}},  {7, 4, {1, 71, 25}},
                      {8, 4, {1, 61, 15}},  {10, 4, {1, 61, 15}}, {11, 5, {1, 61, 15}}, {12, 5, {1, 61, 15}},
                      {13, 5, {1, 71, 20}}, {40, 5, {1, 71, 20}}};
  for (const auto& row : rows) {
    EXPECT_EQ(ColorCountForLevel(row.level), row.colors) << "level " << row.level;
    EXPECT_EQ(StarColorPArgsForLevel(row.level), row.args) << "level " << row.level;
  }
}

// A scripted source: the favoured colour is the top of its range, the star's r
// is `rOffset` above the level's index, every other draw the top of its range.
struct ScriptedRandom {
  int index;
  int rOffset;
  // The ranges asked for, in order; the tests check these as well as the colours drawn.
  std::vector<std::pair<int, int>> calls;

  RandomInt Source() {
    // The returned function keeps a pointer to this object, so the ScriptedRandom must outlive the
    // draw. Ranges are half open, which makes hi - 1 the highest answer allowed.
    return [this](int lo, int hi) {
      calls.emplace_back(lo, hi);
      return lo == 1 ? index + rOffset : hi - 1;  // r ranges start at 1, colour ranges at 0
    };
  }
};

struct DrawCase {
  int level;
  int colors;
  int endrad;
  int index;
  int otherColors;  // range of the non-favoured draw
};

// DrawCase has no name member, so the template above does not apply to it.
void PrintTo(const DrawCase& c, std::ostream* out) { *out << "level " << c.level; }

class DrawRegularBoardTest : public ::testing::TestWithParam<DrawCase> {};

// An r equal to the index still counts as within it; the next test takes r one higher and must get
// the other branch.
TEST_P(DrawRegularBoardTest, RAtIndexTakesTheFavouredColourUpToLevel10) {
  const auto& c = GetParam();
  ScriptedRandom random{c.index, 0, {}};
  const Grid grid = DrawRegularBoard(c.level, random.Source());

  ASSERT_FALSE(random.calls.empty());
  // The favoured colour is drawn once for the whole board, before any star.
  EXPECT_EQ(random.calls.front(), std::make_pair(0, c.colors));
  std::vector<std::pair<int, int>> perStar{{1, c.endrad}};
  if (c.level > 10) perStar.emplace_back(0, 5);  // r is drawn and ignored
  // Up to level 10 a star whose r is within the index needs no second draw, which makes 101 calls
  // in all. Above level 10 each star asks twice, which makes 201.
  ASSERT_EQ(random.calls.size(), 1 + 100 * perStar.size());
  for (std::size_t i = 1; i < random.calls.size(); ++i) {
    // Call 0 was the favoured colour, so the pattern for each star starts at call 1; hence i - 1.
    ASSERT_EQ(random.calls[i], perStar[(i - 1) % perStar.size()]) << "call " << i;
  }
  // At levels 11 and up both branches would give colour 4, since the favoured colour is the top of
  // five as well. There the list of calls, not the colour, shows that r was ignored.
  const int expected = c.level > 10 ? 4 : c.colors - 1;
  for (const auto& row : grid.cells) {
    for (int cell : row) ASSERT_EQ(cell, expected);
  }
}

// With r one above the index each star draws its own colour. At level 1 that is r = 16 against an
// index of 15, then a draw from 0 up to but not including 3.
TEST_P(DrawRegularBoardTest, RAboveIndexDrawsFromTheLevelsColours) {
  const auto& c = GetParam();
  ScriptedRandom random{c.index, 1, {}};
  const Grid grid = DrawRegularBoard(c.level, random.Source());

  EXPECT_EQ(random.calls.front(), std::make_pair(0, c.colors));
  ASSERT_EQ(random.calls.size(), 1 + 100 * 2u);
  // Steps over two calls at a time: r first, then the colour of the same star.
  for (std::size_t i = 1; i < random.calls.size(); i += 2) {
    ASSERT_EQ(random.calls[i], std::make_pair(1, c.endrad)) << "call " << i;
    ASSERT_EQ(random.calls[i + 1], std::make_pair(0, c.otherColors)) << "call " << i + 1;
  }
  for (const auto& row : grid.cells) {
    // The scripted source answers with the top of the range, so a range of 3 gives colour 2 for
    // each star.
    for (int cell : row) ASSERT_EQ(cell, c.otherColors - 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, DrawRegularBoardTest,
                         ::testing::Values(DrawCase{1, 3, 51, 15, 3}, DrawCase{4, 3, 51, 15, 3},
                                           DrawCase{5, 4, 71, 25, 4}, DrawCase{7, 4, 71, 25, 4},
                                           DrawCase{8, 4, 61, 15, 4}, DrawCase{10, 4, 61, 15, 4},
                                           DrawCase{11, 5, 61, 15, 5}, DrawCase{12, 5, 61, 15, 5},
                                           DrawCase{13, 5, 71, 20, 5}, DrawCase{30, 5, 71, 20, 5}),
                         [](const auto& p) { return "Level" + std::to_string(p.param.level); });

// Collects the colours seen on boards drawn with seeds 1 to `boards`.
std::set<int> ColorsOfSeededBoards(int level, int boards) {
  std::set<int> colors;
  for (int seed = 1; seed <= boards; ++seed) {
    std::mt19937 engine(static_cast<unsigned>(seed));
    const RandomInt random = [&engine](int lo, int hi) {
      // The standard distribution includes its upper bound while RandomInt does not, hence hi - 1.
      // How it maps engine output to numbers is left to each standard library, so tests may rely
      // on the set of colours but not on a particular board.
      return std::uniform_int_distribution<int>(lo, hi - 1)(engine);
    };
    const Grid grid = DrawRegularBoard(level, random);
    for (const auto& row : grid.cells) colors.insert(row.begin(), row.end());
  }
  return colors;
}

// Equality checks both sides: no colour from outside the level turns up, and none of the level's
// colours is missing. From level 11 on each star draws from all five, so a single board of 100
// stars is enough.
TEST(ColorDrawTest, SeededBoardsStayInTheLevelsColours) {
  EXPECT_EQ(ColorsOfSeededBoards(3, 50), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(ColorsOfSeededBoards(5, 50), (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(ColorsOfSeededBoards(10, 50), (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(ColorsOfSeededBoards(11, 1), (std::set<int>{0, 1, 2, 3, 4}));
}

// ---------------------------------------------------------------- preset boards

constexpr std::array<const char*, 10> kPresetRows = {
    "0,1,2,3,4,0,1,2,3,4", "1,1,1,1,1,2,2,2,2,2", "4,4,4,4,4,4,4,4,4,4", "0,0,0,0,0,0,0,0,0,0",
    "3,2,1,0,4,3,2,1,0,4", "2,2,3,3,2,2,3,3,2,2", "1,0,1,0,1,0,1,0,1,0", "4,3,4,3,4,3,4,3,4,3",
    "0,1,1,0,0,1,1,0,0,1", "2,4,2,4,2,4,2,4,2,4"};

// The board of kPresetRows in letters, so row 4, which starts 3,2,1,0,4, reads BYGRP here. The two
// must be changed together.
const Grid kPresetGrid = Grid::FromAscii(R"(
  RGYBPRGYBP
  GGGGGYYYYY
  PPPPPPPPPP
  RRRRRRRRRR
  BYGRPBYGRP
  YYBBYYBBYY
  GRGRGRGRGR
  PBPBPBPBPB
  RGGRRGGRRG
  YPYPYPYPYP
)");

// Puts the line end after the last row too, as in the preset files.
std::string JoinRows(const std::array<const char*, 10>& rows, const std::string& lineEnd) {
  std::string text;
  for (const char* row : rows) text += std::string(row) + lineEnd;
  return text;
}

TEST(ParsePresetBoardTest, ReadsCrAndLfAndCrLfLineEndsAlike) {
  for (const std::string lineEnd : {"\r", "\n", "\r\n"}) {
    // Prints the line end in escaped form; a bare carriage return would garble the failure
    // message.
    SCOPED_TRACE(::testing::PrintToString(lineEnd));
    const auto result = ParsePresetBoard(JoinRows(kPresetRows, lineEnd));
    ASSERT_TRUE(result.grid.has_value()) << result.error;
    // For "\r\n" this holds only if the two characters count as one line end. Taken as two, they
    // would put an empty row after each real one.
    EXPECT_EQ(result.grid->ToAscii(), kPresetGrid.ToAscii());
    EXPECT_THAT(result.error, IsEmpty());
  }
}

TEST(ParsePresetBoardTest, IgnoresWhitespaceAndWhatLiesBeyondTenByTen) {
  std::string text;
  for (const char* row : kPresetRows) {
    // The tenth number is followed by a space, and the twelfth column is not a number at all:
    // beyond ten columns the text is not even checked.
    text += " \t" + std::string(row) + " , 7,x\r";  // spaces, tabs, an 11th and a 12th column
  }
  // Neither the colour 9 nor the short row may cause a refusal, since both lie past the tenth
  // line.
  text += "9,9,9\r\r";  // an 11th line and more
  const auto result = ParsePresetBoard(text);
  ASSERT_TRUE(result.grid.has_value()) << result.error;
  EXPECT_EQ(result.grid->ToAscii(), kPresetGrid.ToAscii());
}

// `row` is the line that gets replaced or dropped, and `reason` is a part of the message that must
// come back.
struct RefusalCase {
  const char* name;
  int row;
  const char* replacement;  // nullptr: the row is dropped
  const char* reason;
};

class ParsePresetBoardRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ParsePresetBoardRefusalTest, RefusesWithAReason) {
  const auto& c = GetParam();
  std::string text;
  for (int y = 0; y < kRows; ++y) {
    // The other rows stay valid, so the reason can only come from the one row changed.
    if (y != c.row) {
      text += std::string(kPresetRows[y]) + "\r";
    } else if (c.replacement != nullptr) {
      text += std::string(c.replacement) + "\r";
    }
  }
  const auto result = ParsePresetBoard(text);
  EXPECT_FALSE(result.grid.has_value());
  EXPECT_THAT(result.error, HasSubstr(c.reason));
}

// Rows and columns are counted from 0 in the messages: the x in row 4 is the seventh entry, so
// column 6. The case that drops row 9 still ends in a line end after nine rows, so what follows is
// read as a tenth row with 0 numbers. The huge number does not fit a 32-bit int and has to be
// reported as out of range, not wrapped into a valid colour.
INSTANTIATE_TEST_SUITE_P(
    BadTexts, ParsePresetBoardRefusalTest,
    ::testing::Values(RefusalCase{"TooFewRows", 9, nullptr, "row 9 has 0 numbers"},
                      RefusalCase{"TooFewColumns", 3, "0,0,0,0,0,0,0,0,0", "row 3 has 9 numbers"},
                      RefusalCase{"NotANumber", 4, "3,2,1,0,4,3,x,1,0,4", "row 4 column 6: 'x' is not a whole number"},
                      RefusalCase{"Fraction", 0, "0.5,1,2,3,4,0,1,2,3,4", "'0.5' is not a whole number"},
                      RefusalCase{"EmptyCell", 1, "1,1,,1,1,2,2,2,2,2", "row 1 column 2: '' is not"},
                      RefusalCase{"ColourFive", 7, "4,3,4,3,4,3,4,3,4,5", "row 7 column 9: colour 5 is outside"},
                      RefusalCase{"NegativeColour", 2, "4,4,-1,4,4,4,4,4,4,4", "colour -1 is outside"},
                      RefusalCase{"HugeNumber", 2, "4,4,99999999999,4,4,4,4,4,4,4", "is outside"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ParsePresetBoardTest, RefusesTooFewLines) {
  // The second line has no line end and still counts, hence "2 lines" in the message.
  const auto result = ParsePresetBoard("0,1,2,3,4,0,1,2,3,4\r0,1,2,3,4,0,1,2,3,4");
  EXPECT_FALSE(result.grid.has_value());
  EXPECT_THAT(result.error, HasSubstr("2 lines"));
  EXPECT_FALSE(ParsePresetBoard("").grid.has_value());
}

// The saved board: x is the row and y the column; filled cells in reading order.
TEST(SavedBoardFormatTest, WritesFilledCellsRowByRowWithXTheRowAndReadsThemBack) {
    Grid grid = Grid::FromBottomAscii(R"(
        P.........
        RG.......B)");
    // The blue star at column 9, row 9 comes last. P in row 8 comes first although it is written
    // with the highest colour, because only position sets the order.
    EXPECT_EQ(BoardToJson(grid), R"({"colorList":[{"x":8,"y":0,"color":4},{"x":9,"y":0,"color":0},)"
                                 R"({"x":9,"y":1,"color":1},{"x":9,"y":9,"color":3}]})");
    EXPECT_EQ(BoardFromJson(BoardToJson(grid)), grid);
    EXPECT_EQ(BoardToJson(Grid{}), R"({"colorList":[]})");
    // An empty list is a valid board without stars and must not be mixed up with the nullopt of a
    // refused document.
    EXPECT_EQ(BoardFromJson(R"({"colorList":[]})"), Grid{});
    // Written by hand or by an older build: order and extra fields do not matter.
    EXPECT_EQ(BoardFromJson(R"({"colorList":[{"color":3,"y":9,"x":9,"note":1},{"x":8,"y":0,"color":4},)"
                            R"({"x":9,"y":1,"color":1},{"x":9,"y":0,"color":0}]})"),
              grid);
}

TEST(SavedBoardFormatTest, RefusesDocumentsTheGameNeverWrites) {
    // Covers text that is no JSON, a wrong top level or list, a row of 10, a column of -1, colour
    // 5, a missing field, a number given as text, a fraction, and an entry that is no object.
    for (const char* text : {"", "not json", "[]", R"({"colorList":{}})", R"({"list":[]})",
                             R"({"colorList":[{"x":10,"y":0,"color":0}]})", R"({"colorList":[{"x":0,"y":-1,"color":0}]})",
                             R"({"colorList":[{"x":0,"y":0,"color":5}]})", R"({"colorList":[{"x":0,"y":0}]})",
                             R"({"colorList":[{"x":"0","y":0,"color":0}]})", R"({"colorList":[{"x":0.5,"y":0,"color":0}]})",
                             R"({"colorList":[3]})"}) {
        // Made anew for each text, so a reason left by the one before cannot satisfy the check.
        std::string why;
        EXPECT_EQ(BoardFromJson(text, &why), std::nullopt) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

// ---------------------------------------------------------------- props and bonus

struct BombCase {
  const char* name;
  const char* board;  // bottom rows
  int color;
  std::vector<Cell> removed;
};

class BombTest : public ::testing::TestWithParam<BombCase> {};

TEST_P(BombTest, TakesTheMostNumerousColourBottomRowFirstLeftToRight) {
  const auto& c = GetParam();
  const Grid grid = Grid::FromBottomAscii(c.board);
  // The colour and the cells are asked for separately and must agree on the same board, ties
  // included.
  EXPECT_EQ(BombColor(grid), c.color);
  EXPECT_THAT(BombCells(grid), ElementsAreArray(c.removed));
}

// In the first board blue has five stars against three red ones; its cells start in row 9 and end
// with (0,7). Ties follow an order of their own and not the colour numbers: green (1) beats red
// (0), but yellow (2) beats blue (3). An empty board gives kEmpty and no cells.
INSTANTIATE_TEST_SUITE_P(
    Boards, BombTest,
    ::testing::Values(BombCase{"MostNumerous", "B.R.......\nRBGB......\nBYBR......", 3,
                               {{0, 9}, {2, 9}, {1, 8}, {3, 8}, {0, 7}}},
                      BombCase{"TieGoesToGreenBeforeRed", "RG........\nGR........", 1, {{0, 9}, {1, 8}}},
                      BombCase{"TieGoesToYellowBeforeBlue", "BY........\nYB........", 2, {{0, 9}, {1, 8}}},
                      BombCase{"TieGoesToPurpleBeforeRed", "RP.PR.....", 4, {{1, 9}, {3, 9}}},
                      BombCase{"LoneStar", "....R.....", 0, {{4, 9}}},
                      BombCase{"EmptyBoard", "..........", kEmpty, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// The second argument is the first column that may be chosen from. With 2, the stars in columns 0
// and 1 drop out and the rest stay in reading order.
TEST(SelectableCellsTest, FromTheGivenColumnOnRowByRowElseEveryStar) {
  const Grid grid = Grid::FromBottomAscii(R"(
    R..G......
    GB.Y.....P
  )");
  EXPECT_THAT(SelectableCells(grid, 0), ElementsAre(Cell{0, 8}, Cell{3, 8}, Cell{0, 9}, Cell{1, 9}, Cell{3, 9}, Cell{9, 9}));
  EXPECT_THAT(SelectableCells(grid, 2), ElementsAre(Cell{3, 8}, Cell{3, 9}, Cell{9, 9}));
  // Nothing beyond the first two columns: the whole board.
  EXPECT_THAT(SelectableCells(Grid::FromBottomAscii("R.........\nGB........"), 2), ElementsAre(Cell{0, 8}, Cell{0, 9}, Cell{1, 9}));
  // Falling back to the whole board cannot help when there are no stars, so callers must expect an
  // empty list.
  EXPECT_THAT(SelectableCells(Grid{}, 2), IsEmpty());
}

// `last` is the highest colour number on offer, and `choices` is 0 up to `last` without the star's
// own colour.
struct PickerCase {
  const char* name;
  int level;
  bool allFive;
  int own;
  int last;
  std::vector<int> choices;
};

class ColorPickerTest : public ::testing::TestWithParam<PickerCase> {};

TEST_P(ColorPickerTest, OffersTheBoardsColoursButTheStarsOwn) {
  const auto& c = GetParam();
  EXPECT_EQ(LastPickerColor(c.level, c.allFive), c.last);
  // On level 1 the last colour is 2, so a green star (1) may become 0 or 2.
  EXPECT_THAT(RecolorChoices(c.own, c.last), ElementsAreArray(c.choices));
}

// allFive lifts the last colour to 4 whatever the level. An own colour above the last one, or none
// at all, gives no choices instead of the full range.
INSTANTIATE_TEST_SUITE_P(
    Levels, ColorPickerTest,
    ::testing::Values(PickerCase{"Level1", 1, false, 1, 2, {0, 2}},
                      PickerCase{"Level4", 4, false, 0, 2, {1, 2}},
                      PickerCase{"Level5", 5, false, 3, 3, {0, 1, 2}},
                      PickerCase{"Level10", 10, false, 2, 3, {0, 1, 3}},
                      PickerCase{"Level11", 11, false, 4, 4, {0, 1, 2, 3}},
                      PickerCase{"AllFiveOnLevel1", 1, true, 0, 4, {1, 2, 3, 4}},
                      PickerCase{"ColourOutsideTheBoards", 3, false, 3, 2, {}},
                      PickerCase{"NoColour", 3, false, kEmpty, 2, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ResetPairsTest, PairsThePoolsFirstStarWithThePickedOneAndLeavesAnOddStarOut) {
  const Grid grid = Grid::FromBottomAscii(R"(
    R....G....
    Y.B.P.....
  )");
  // Pool: (0,8) (5,8) (0,9) (2,9) (4,9).
  std::vector<int> asked;
  // Two answers are enough: five stars make two pairs, and the star left over is not asked about.
  std::vector<int> answers{2, 0};
  auto pick = [&](int n) {
    asked.push_back(n);
    return answers[asked.size() - 1];
  };
  const auto swaps = ResetPairs(grid, pick);
  // The first star of the pool leaves before the question, so five stars give a choice of 4. After
  // that pair is gone three remain, and the next choice is out of 2.
  EXPECT_THAT(asked, ElementsAre(4, 2));
  // Answer 2 picks (2,9) from (5,8), (0,9), (2,9), (4,9). Answer 0 then picks (0,9) from (0,9),
  // (4,9), which leaves the purple star at (4,9) where it was.
  EXPECT_THAT(swaps, ElementsAre(Swap{{0, 8}, {2, 9}}, Swap{{5, 8}, {0, 9}}));
  EXPECT_EQ(ApplySwaps(grid, swaps).ToAscii(), Grid::FromBottomAscii(R"(
    B....Y....
    G.R.P.....
  )").ToAscii());
}

TEST(ResetPairsTest, HoldsAnIndexOutsideThePoolWithinItAndNeverAsksForALoneStar) {
  const Grid grid = Grid::FromBottomAscii("RGB.......");
  // Two stars remain to choose from after the first, so 7 is held to index 1, the blue star, and
  // -1 to index 0, the green one.
  EXPECT_THAT(ResetPairs(grid, [](int) { return 7; }), ElementsAre(Swap{{0, 9}, {2, 9}}));
  EXPECT_THAT(ResetPairs(grid, [](int) { return -1; }), ElementsAre(Swap{{0, 9}, {1, 9}}));
  int asked = 0;
  // Counts the questions: a single star has no partner, so the picker must not be called with an
  // empty range.
  EXPECT_THAT(ResetPairs(Grid::FromBottomAscii("R........."), [&](int) { return ++asked; }), IsEmpty());
  EXPECT_EQ(asked, 0);
}

// `left` is the number of stars on the board when no group remains.
struct BonusCase {
  const char* name;
  int left;
  bool special;
  int bonus;
};

class EndBonusTest : public ::testing::TestWithParam<BonusCase> {};

TEST_P(EndBonusTest, PaysForTheStarsLeft) {
  EXPECT_EQ(EndBonus(GetParam().left, GetParam().special), GetParam().bonus);
}

// A regular board pays 2000 less 100 for each star left, never below 0: 19 stars give 100 and 20
// give nothing. A special board pays the full 2000 up to 19 stars and drops straight to 0 at 20.
INSTANTIATE_TEST_SUITE_P(
    StarsLeft, EndBonusTest,
    ::testing::Values(BonusCase{"ClearedRegular", 0, false, 2000}, BonusCase{"OneLeft", 1, false, 1900},
                      BonusCase{"NineteenLeft", 19, false, 100}, BonusCase{"TwentyLeft", 20, false, 0},
                      BonusCase{"ManyLeft", 80, false, 0}, BonusCase{"ClearedSpecial", 0, true, 2000},
                      BonusCase{"NineteenLeftSpecial", 19, true, 2000}, BonusCase{"TwentyLeftSpecial", 20, true, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace gp::rules
