/*
 * Stores the given board where the game keeps its saved one, has the view restore it, then runs
 * frames until taps open.
 */
#include "GameFixture.h"

#include "board/rules/SavedBoardFormat.h"

namespace gp::testing {

void GameFixture::LoadBoard(std::string_view ascii, bool special) {
    Prefs().SetText("StarColorDate", rules::BoardToJson(rules::Grid::FromAscii(ascii)));
    Prefs().SetText("Isspecillevel", special ? "True" : "False");
    Prefs().SetText("BoxExist", "false");
    View().ReadJsonStarColor();
    WaitUntil([this] { return View().isCanClick; });
}

}  // namespace gp::testing
