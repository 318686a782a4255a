// The stored texts the game reads back at start: the saved board, the preset boards and the
// stored level and score. The first byte picks the reader; the rest is its text.
#include <cmath>
#include <cstdlib>
#include <string>

#include "FuzzQuiet.h"
#include "app/StoredProgress.h"
#include "board/GameNumerical.h"
#include "board/rules/SavedBoardFormat.h"
#include "board/rules/PresetBoard.h"
#include "platform/core/MemoryPrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view text = AsText(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            if (auto board = gp::rules::BoardFromJson(text)) {
                for (const auto& row : board->cells) {
                    for (int c : row) {
                        if (c < gp::rules::kEmpty || c >= gp::rules::kColorCount) std::abort();
                    }
                }
            }
            break;
        case 1:
            if (auto preset = gp::rules::ParsePresetBoard(text); preset.grid) {
                for (const auto& row : preset.grid->cells) {
                    for (int c : row) {
                        if (c < gp::rules::kEmpty || c >= gp::rules::kColorCount) std::abort();
                    }
                }
            }
            break;
        default: {
            // The stored values as the store may hold them: a number of any size, or a text.
            plat::MemoryPrefStore prefs;
            int value = 0;
            for (std::size_t i = 0; i < text.size() && i < sizeof value; ++i) {
                value = static_cast<int>(static_cast<unsigned>(value) << 8 | static_cast<unsigned char>(text[i]));
            }
            prefs.SetInt("Level", value);
            prefs.SetText("Score", text);
            int level = gp::ReadStoredLevel(prefs);
            int score = gp::ReadStoredScore(prefs);
            prefs.SetInt("Score", -value);
            score = std::min(score, gp::ReadStoredScore(prefs));
            if (level < 1 || score < 0 || !std::isfinite(gp::GameNumerical::GetFinishScore(level))) std::abort();
            if (gp::GameNumerical::ClampScore(std::int64_t{score} + value) < 0) std::abort();
            break;
        }
    }
    return 0;
}
