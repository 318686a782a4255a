// The shipped preset boards resources/stardate/1..18: each is in the file
// format (ten lines, each ending in a lone carriage return) and playable.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "board/rules/GroupSearch.h"
#include "board/rules/PresetBoard.h"

namespace gp::rules {
namespace {

std::string ReadPreset(int number) {
  const std::string path = std::string(GLINTPOP_SOURCE_DIR) + "/resources/stardate/" + std::to_string(number);
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot open " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PresetFileTest : public ::testing::TestWithParam<int> {};

TEST_P(PresetFileTest, IsAValidBoardWithAGroupToTap) {
  const std::string text = ReadPreset(GetParam());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), kRows);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\r');

  const auto result = ParsePresetBoard(text);
  ASSERT_TRUE(result.grid.has_value()) << result.error;
  EXPECT_FALSE(IsBoardOver(*result.grid)) << *result.grid;
}

INSTANTIATE_TEST_SUITE_P(AllPresets, PresetFileTest, ::testing::Range(1, 19),
                         [](const auto& p) { return "Board" + std::to_string(p.param); });

}  // namespace
}  // namespace gp::rules
