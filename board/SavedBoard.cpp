// The saved board: written when a removal is decided (as it will stand once settled), after
// every completed move and at every set-up, read back by the resume; and the box star that a
// restored board may carry.
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/T.h"
#include "board/BoardKeys.h"
#include "board/BoardRecord.h"
#include "board/GameNumerical.h"
#include "board/rules/SavedBoardFormat.h"
#include "board/StarGameMainView.h"
#include "board/rules/GroupSearch.h"
#include "platform/core/Clock.h"
#include "platform/core/PrefStore.h"

namespace gp {

namespace {
using ordered_json = nlohmann::ordered_json;


// Picture of the box marker by the star's colour: RED 2, GREEN 0, YELLOW 1, BLUE 3, PURPLE 4.
std::size_t BoxSpriteIndex(StarColorEnum color) {
    switch (color) {
        case StarColorEnum::RED: return 2;
        case StarColorEnum::GREEN: return 0;
        case StarColorEnum::YELLOW: return 1;
        case StarColorEnum::BLUE: return 3;
        default: return 4;
    }
}

}  // namespace

std::string StarGameMainView::BoardJson(const rules::Grid& grid) const { return rules::BoardToJson(grid); }

void StarGameMainView::SaveSettledBoard(const rules::Grid& settled) {
    plat::Set(Svc().prefs, kSavedBoardKey, BoardJson(settled));
}

void StarGameMainView::SaveAllStarDate() {
    for (int y = 0; y < hight; ++y) {
        for (int x = 0; x < width; ++x) {
            Star* s = StarAt(x, y);
            if (s && !boxrootname.empty() && s->GetNode().Name() == boxrootname) SaveBoxDate(s->m_x, s->m_y);
        }
    }
    SaveSettledBoard(ColorGrid());
}

void StarGameMainView::SaveBoxDate(int boxX, int boxY) {
    plat::Set(Svc().prefs, kBoxSaveKey, ordered_json{{"x", boxX}, {"y", boxY}}.dump());
}

void StarGameMainView::ReadBoxJson() {
    auto& prefs = Svc().prefs;
    std::string text = plat::Get(prefs, kBoxSaveKey, "");
    if (text.empty()) return;
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.value("x", nlohmann::json()).is_number_integer() ||
        !doc.value("y", nlohmann::json()).is_number_integer()) {
        spdlog::error("stored box position '{}' is unreadable; it is ignored", text);
        return;
    }
    plat::Set(prefs, kBoxXKey, doc["x"].get<int>());
    plat::Set(prefs, kBoxYKey, doc["y"].get<int>());
}

void StarGameMainView::ReadJsonStarColor() {
    auto& prefs = Svc().prefs;
    isspecillevel = plat::Get(prefs, kSpecialLevelKey, TrueFalse(isspecillevel)) == "True";
    std::string why;
    std::optional<rules::Grid> saved = rules::BoardFromJson(plat::Get(prefs, kSavedBoardKey, ""), &why);
    if (!saved) {
        spdlog::warn("saved board: {}; a fresh board instead", why);
        ResetGame();
        return;
    }

    if (T.musicOn) T.PlayMusic();
    iscanOnclickDJ = true;
    isGameOver = false;
    if (JDT) JDT->fillAmount = 0;
    isTarget = false;
    starttime = Svc().clock.Now();
    BoardRecord::finishLevel = false;
    ResetShowStar();
    if (targetScore) targetScore->SetActive(true);
    if (targetFinish) targetFinish->SetActive(false);

    int levelShown = m_context->level;
    if (isspecillevel) {
        levelShown = std::max(1, m_context->level - 1);
    } else {
        ReadBoxJson();
    }
    curLevelFinishScore = GameNumerical::GetFinishScore(levelShown);
    ShowLevelTexts(levelShown);
    // A resumed board comes back with its score: the bar, its marks and the target badge
    // show how far it has got.
    if (m_context->score > 0) ShowProgress();
    if (GXGG) GXGG->SetActive(false);
    StoreLevelAndScore();
    T.ReportLevel(T.reportlevel, "0", "0", "0");

    BeginBoard();
    boxrootname.clear();
    int boxX = plat::Get(prefs, kBoxXKey, 0);
    int boxY = plat::Get(prefs, kBoxYKey, 0);
    bool boxExists = plat::Get(prefs, kBoxExistKey, "") == "true";
    for (int row = 0; row < hight; ++row) {
        for (int col = 0; col < width; ++col) {
            const int color = saved->cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            if (color == rules::kEmpty) continue;
            Star& star = PlaceStar(col, row, StarColorEnum(color));
            if (star.m_x == boxX && star.m_y == boxY && boxExists && !isspecillevel && Box) {
                tk::Node& marker = GetScene().Instantiate(Box, star.GetNode());
                marker.SetName("Box1");
                if (auto* image = marker.GetComponent<tk::Image>()) image->sprite = boxImg[BoxSpriteIndex(star.m_color)];
                // Tracked like a box placed on the largest group, so it follows its star.
                boxrootname = star.GetNode().Name();
            }
        }
    }
    LiftStars();
    SaveAllStarDate();
    // A regular board comes back as a new one would: the level's banner, then the drop-in. A
    // special board has no banner of its own.
    if (isspecillevel) {
        StartXiaLuo(0.005f);
    } else {
        Tan_LevelAndScore();
    }
    emptyLine = 0;
    ischeckok = true;
}

void StarGameMainView::LoadBox() {
    if (!Box) return;
    std::vector<rules::Cell> group = rules::LargestGroup(ColorGrid(), rules::ScanOrder::ColumnByColumn);
    if (group.empty()) return;
    Star* star = StarAt(group.front().x, group.front().y);
    if (!star) return;
    tk::Node& marker = GetScene().Instantiate(Box, GetNode());
    marker.SetName("Box1");
    if (auto* image = marker.GetComponent<tk::Image>()) image->sprite = boxImg[BoxSpriteIndex(star->m_color)];
    tk::Vec3 local = marker.localPosition;
    marker.SetParent(star->GetNode());
    marker.localPosition = local;
    boxrootname = star->GetNode().Name();
}

}  // namespace gp
