#include "GameFixture.h"

#include <nlohmann/json.hpp>

namespace gp::testing {

void GameFixture::LoadBoard(std::string_view ascii, bool special) {
    rules::Grid grid = rules::Grid::FromAscii(ascii);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            int c = grid.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            if (c >= 0) list.push_back({{"x", row}, {"y", col}, {"color", c}});
        }
    }
    Prefs().SetText("StarColorDate", nlohmann::ordered_json{{"colorList", list}}.dump());
    Prefs().SetText("Isspecillevel", special ? "True" : "False");
    Prefs().SetText("BoxExist", "false");
    View().ReadJsonStarColor();
    WaitUntil([this] { return View().isCanClick; });
}

}  // namespace gp::testing
