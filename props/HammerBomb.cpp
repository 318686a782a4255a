// The two props that remove stars. The hammer arms on a random star, moves to the star the
// player taps and strikes on a tap of its target; the bomb removes every star of the colour
// that has the most. Both score like a tap's removal, open the box panel when they take the
// box star, and hand the board to the settle step. Both are the prop bar's operations; the
// board passes the armed hammer's taps on through its hooks.hammerTap.
#include <spdlog/spdlog.h>

#include "app/GUIHelper.h"
#include "app/Game.h"
#include "app/T.h"
#include "app/TaskFeed.h"
#include "board/BoardGrid.h"
#include "board/BoardKeys.h"
#include "board/BoardRecord.h"
#include "board/Star.h"
#include "board/rules/PropRules.h"
#include "platform/core/PrefStore.h"
#include "props/PropBar.h"
#include "props/PropKeys.h"

namespace gp {

namespace {
constexpr float kHammerRaise = 0.1f;         // world units above the target
constexpr float kHammerDisarmSettle = 0.1f;
constexpr float kHammerRemoval = 0.15f;
constexpr float kHammerBoxWait = 0.1f;
constexpr float kHammerSettle = 1.0f;
constexpr tk::Vec3 kBaoOffset{0, 0, -45};
constexpr float kBombStep = 0.03f;           // seconds between two removed stars
constexpr float kBombSettlePerStar = 0.05f;
constexpr float kBombBoxPerStar = 0.1f;

// The burst tint of each colour (blue is drawn in pink tones).
tk::Color TintOf(StarColorEnum color) {
    switch (color) {
        case StarColorEnum::RED: return tk::Color::Rgb(255, 96, 80);
        case StarColorEnum::GREEN: return tk::Color::Rgb(120, 220, 80);
        case StarColorEnum::YELLOW: return tk::Color::Rgb(255, 220, 60);
        case StarColorEnum::BLUE: return tk::Color::Rgb(255, 140, 190);
        default: return tk::Color::Rgb(190, 100, 255);
    }
}

bool CarriesBox(const Star& s) { return s.GetNode().Find("Box1") != nullptr; }

void PlaceHammerIcon(tk::Node* icon, const Star& star) {
    if (!icon) return;
    icon->SetActive(true);
    tk::Vec3 at = star.GetNode().WorldPosition();
    at.y += kHammerRaise;
    icon->SetWorldPosition(at);
}
}  // namespace

void PropBar::DeleteStarBtn() {
    if (!PropGate(PropKind::Hammer)) return;
    GameBoard& board = *gameBoard;
    board.chuizi = !board.chuizi;
    board.isChange = false;
    if (AllColorS) AllColorS->SetActive(false);
    if (Star* selected = forwardStar.Get()) selected->StarTip(false);
    EndStartGuide();

    if (!board.chuizi) {
        if (chuiziDJ) chuiziDJ->SetActive(false);
        if (Star* target = chuiziDaoJu.Get()) target->StarTip(false);
        board.StartCheck(kHammerDisarmSettle);
        return;
    }
    Star* star = RandomStar(0);
    if (!star) {
        spdlog::info("hammer: no star to aim at; not armed");
        board.chuizi = false;
        return;
    }
    PlaceHammerIcon(chuiziDJ, *star);
    chuiziDaoJu = star->GetHandle<Star>();
    star->StarTip(true);
}

void PropBar::OnClickChuiZi(Star& star) {
    GameBoard& board = *gameBoard;
    star.StarTip(true);
    PlaceHammerIcon(chuiziDJ, star);
    Star* target = chuiziDaoJu.Get();
    if (!target || target->m_x != star.m_x || target->m_y != star.m_y) {
        if (target) target->StarTip(false);
        chuiziDaoJu = star.GetHandle<Star>();
        return;
    }

    // The strike: the prop spent, the star's removal and its points stored together.
    plat::PrefBatch batch(Svc().prefs);
    T.startGuild = 1;
    plat::Set(Svc().prefs, kStartGuideKey, 1);
    AddMeiRiRenWu(5);
    SpendProp(PropKind::Hammer);
    T.ReportUse(Info(PropKind::Hammer).itemName, "1", "0", std::to_string(T.level), "0");
    if (board.InHint(star)) board.StopHint();
    board.TakeCell(star.m_x, star.m_y);
    BoardRecord::keepRaisedLayers = true;
    board.RemoveStar(kHammerRemoval, 0, star, true);
    if (tk::Node* layer = board.StarLayer(); Bao && layer) {
        tk::Node& bao = GUIHelper::PlayEffect(Bao, *layer, star.GetNode().WorldPosition(), kBaoOffset);
        bao.SetName("Bao");
        if (auto* particles = bao.GetComponentInChildren<tk::ParticleSystem>()) particles->color = TintOf(star.m_color);
    }
    if (CarriesBox(star)) {
        // Taken, so a resume must not bring it back for a second reward.
        plat::Set(Svc().prefs, kBoxExistKey, "false");
        OpenBoxPanel(kHammerBoxWait);
    }
    board.CommitRemoval();
    board.isCanClick = false;
    board.StartCheck(kHammerSettle);
    board.chuizi = false;
    if (chuiziDJ) chuiziDJ->SetActive(false);
    chuiziDaoJu = {};
}

void PropBar::ZDStarBtnVoid() {
    if (!PropGate(PropKind::Bomb)) return;
    GameBoard& board = *gameBoard;
    plat::PrefBatch batch(Svc().prefs);
    AddMeiRiRenWu(5);
    EndStartGuide();
    SpendProp(PropKind::Bomb);
    T.ReportUse(Info(PropKind::Bomb).itemName, "1", "0", std::to_string(T.level), "0");

    // The most numerous colour, bottom row first, left to right within a row.
    std::vector<rules::Cell> cells = rules::BombCells(ColorGridOf(board));
    int n = static_cast<int>(cells.size());
    for (int k = 0; k < n; ++k) {
        const rules::Cell& cell = cells[static_cast<std::size_t>(k)];
        Star& star = *board.StarAt(cell.x, cell.y);
        board.TakeCell(cell.x, cell.y);
        if (CarriesBox(star)) {
            plat::Set(Svc().prefs, kBoxExistKey, "false");
            OpenBoxPanel(kBombBoxPerStar * static_cast<float>(n));
        }
        ReleaseTakenStar(star);
        board.RemoveStar(kBombStep * static_cast<float>(k), k, star, true);
        if (board.InHint(star)) board.ForgetHint();
    }
    board.CommitRemoval();
    board.StartCheck(kBombSettlePerStar * static_cast<float>(n));
    board.isCanClick = false;
}

}  // namespace gp
