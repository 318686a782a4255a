/*
 * Turns the stored JSON into a flat list of cells, all or nothing: one bad entry rejects the whole
 * board.
 */
#include "board/SavedBoardText.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "board/rules/Grid.h"
#include "bridge/JsonFields.h"

namespace gp {

std::optional<std::vector<SavedStar>> ParseSavedBoard(std::string_view text) {
    // With exceptions off, malformed text yields a discarded value, which has to be ruled out
    // before the key is looked up.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("colorList") || !doc["colorList"].is_array()) {
        spdlog::error("saved board is not a board document; it is ignored");
        return std::nullopt;
    }
    std::vector<SavedStar> entries;
    std::size_t index = 0;
    for (const auto& e : doc["colorList"]) {
        // Whole numbers within int only: a larger one must not wrap into the grid.
        auto field = [&](const char* name) -> std::optional<int> {
            // Since e is const, indexing it by a missing key is undefined, so contains comes
            // first.
            if (!e.is_object() || !e.contains(name) || !e[name].is_number_integer()) return std::nullopt;
            return jsonfields::AsInt(e[name]);
        };
        auto x = field("x"), y = field("y"), color = field("color");
        if (!x || !y || !color || *x < 0 || *x >= rules::kRows || *y < 0 || *y >= rules::kColumns || *color < 0 ||
            *color >= rules::kColorCount) {
            spdlog::error("saved board: entry {} is outside the grid or its colours; the board is ignored", index);
            return std::nullopt;
        }
        entries.push_back({*x, *y, *color});
        ++index;
    }
    // An empty colorList ends here as an empty vector, which differs from nullopt.
    return entries;
}

}  // namespace gp
