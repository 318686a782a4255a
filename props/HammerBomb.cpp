// The two props that remove stars. The hammer arms on a random star, moves to the star the
// player taps and strikes on a tap of its target; the bomb removes every star of the colour
// that has the most. Both score like a tap's removal, open the box panel when they take the
// box star, and hand the board to the settle step. The hammer is a game view operation (its
// taps come from the board); the bomb is the prop bar's (PropBar::ZDStarBtnVoid).
#include <algorithm>

#include <spdlog/spdlog.h>

#include "app/GUIHelper.h"
#include "app/Game.h"
#include "app/T.h"
#include "board/BoardKeys.h"
#include "board/StarGameMainView.h"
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

void StarGameMainView::DeleteStarBtn() {
    if (!propBar->PropGate(PropKind::Hammer)) return;
    chuizi = !chuizi;
    isChange = false;
    if (propBar->AllColorS) propBar->AllColorS->SetActive(false);
    if (Star* selected = propBar->forwardStar.Get()) selected->StarTip(false);
    propBar->EndStartGuide();

    if (!chuizi) {
        if (propBar->chuiziDJ) propBar->chuiziDJ->SetActive(false);
        if (Star* target = propBar->chuiziDaoJu.Get()) target->StarTip(false);
        StartCheck(kHammerDisarmSettle);
        return;
    }
    Star* star = propBar->RandomStar(0);
    if (!star) {
        spdlog::info("hammer: no star to aim at; not armed");
        chuizi = false;
        return;
    }
    PlaceHammerIcon(propBar->chuiziDJ, *star);
    propBar->chuiziDaoJu = star->GetHandle<Star>();
    star->StarTip(true);
}

void StarGameMainView::OnClickChuiZi(Star& star) {
    star.StarTip(true);
    PlaceHammerIcon(propBar->chuiziDJ, star);
    Star* target = propBar->chuiziDaoJu.Get();
    if (!target || target->m_x != star.m_x || target->m_y != star.m_y) {
        if (target) target->StarTip(false);
        propBar->chuiziDaoJu = star.GetHandle<Star>();
        return;
    }

    // The strike: the prop spent, the star's removal and its points stored together.
    plat::PrefBatch batch(Svc().prefs);
    T.startGuild = 1;
    plat::Set(Svc().prefs, kStartGuideKey, 1);
    AddMeiRiRenWu(5);
    propBar->SpendProp(PropKind::Hammer);
    T.ReportUse(Info(PropKind::Hammer).itemName, "1", "0", std::to_string(T.level), "0");
    if (std::find(tipList.begin(), tipList.end(), &star) != tipList.end()) StopHint();
    TakeCell(star.m_x, star.m_y);
    T.isDeleteCanvas = true;
    DelayDestoryStar(kHammerRemoval, 0, star, true);
    if (propBar->Bao && starRoot) {
        tk::Node& bao = GUIHelper::PlayEffect(propBar->Bao, *starRoot, star.GetNode().WorldPosition(), kBaoOffset);
        bao.SetName("Bao");
        if (auto* particles = bao.GetComponentInChildren<tk::ParticleSystem>()) particles->color = TintOf(star.m_color);
    }
    if (CarriesBox(star)) {
        // Taken, so a resume must not bring it back for a second reward.
        plat::Set(Svc().prefs, kBoxExistKey, "false");
        OpenBoxPanel(kHammerBoxWait);
    }
    CommitRemoval();
    isCanClick = false;
    StartCheck(kHammerSettle);
    chuizi = false;
    if (propBar->chuiziDJ) propBar->chuiziDJ->SetActive(false);
    propBar->chuiziDaoJu = {};
}

void PropBar::ZDStarBtnVoid() {
    if (!PropGate(PropKind::Bomb)) return;
    StarGameMainView& board = *view;
    plat::PrefBatch batch(Svc().prefs);
    board.AddMeiRiRenWu(5);
    EndStartGuide();
    SpendProp(PropKind::Bomb);
    T.ReportUse(Info(PropKind::Bomb).itemName, "1", "0", std::to_string(T.level), "0");

    // The most numerous colour, bottom row first, left to right within a row.
    std::vector<rules::Cell> cells = rules::BombCells(board.ColorGrid());
    int n = static_cast<int>(cells.size());
    for (int k = 0; k < n; ++k) {
        const rules::Cell& cell = cells[static_cast<std::size_t>(k)];
        Star& star = *board.StarAt(cell.x, cell.y);
        board.TakeCell(cell.x, cell.y);
        if (CarriesBox(star)) {
            plat::Set(Svc().prefs, kBoxExistKey, "false");
            board.OpenBoxPanel(kBombBoxPerStar * static_cast<float>(n));
        }
        ReleaseTakenStar(star);
        board.DelayDestoryStar(kBombStep * static_cast<float>(k), k, star, true);
        std::vector<Star*>& hint = board.tipList;
        if (std::find(hint.begin(), hint.end(), &star) != hint.end()) hint.clear();
    }
    board.CommitRemoval();
    board.StartCheck(kBombSettlePerStar * static_cast<float>(n));
    board.isCanClick = false;
}

}  // namespace gp
