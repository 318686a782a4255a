/*
 * Writes a board as a JSON list of its filled cells and reads such a list back. Reading starts
 * from an empty grid and places one entry at a time, but a single bad entry refuses the whole
 * document. Both directions have to keep the swapped axes, x for the row and y for the column.
 */
#include "board/rules/SavedBoardFormat.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace gp::rules {

std::string BoardToJson(const Grid& grid) {
    using ordered_json = nlohmann::ordered_json;
    // ordered_json keeps the keys as inserted; the plain json type would sort "color" before "x".
    ordered_json list = ordered_json::array();
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            int c = grid.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            if (c == kEmpty) continue;
            list.push_back(ordered_json{{"x", row}, {"y", col}, {"color", c}});
        }
    }
    return ordered_json{{"colorList", list}}.dump();
}

std::optional<Grid> BoardFromJson(std::string_view text, std::string* why) {
    auto refuse = [why](std::string reason) -> std::optional<Grid> {
        // Written only on refusal, so after a success the caller's string keeps its old text.
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("colorList") || !doc["colorList"].is_array()) {
        return refuse("not a board document");
    }
    Grid grid;
    for (const auto& e : doc["colorList"]) {
        // Read wide, then range-checked: 4294967299 must not wrap into row 3.
        auto field = [&](const char* name) -> std::optional<std::int64_t> {
            if (!e.is_object() || !e.contains(name) || !e[name].is_number_integer()) return std::nullopt;
            // Large unsigned values are stopped before the conversion to a signed type, which
            // can't hold them all. A row of 500 passes here and fails the range check below.
            if (e[name].is_number_unsigned() && e[name].get<std::uint64_t>() > 1000) return std::nullopt;
            return e[name].get<std::int64_t>();
        };
        auto row = field("x"), col = field("y"), color = field("color");
        if (!row || !col || !color || *row < 0 || *row >= kRows || *col < 0 || *col >= kColumns || *color < 0 ||
            *color >= kColorCount) {
            return refuse("an entry outside the grid or its colours: " + e.dump());
        }
        grid.cells[static_cast<std::size_t>(*row)][static_cast<std::size_t>(*col)] = *color;
    }
    return grid;
}

}  // namespace gp::rules
