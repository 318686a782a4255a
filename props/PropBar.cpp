// What the four prop buttons share: the common gate (when a press is accepted, the first-use
// tip, the offer panel of an empty prop), the end of the start guide, disarming, the random
// target of an arming prop and the box panel.
//
// Armed props hold their stars by handle: a star removed under them reads as gone, and the
// removal that takes it disarms the prop (ReleaseTakenStar), so nothing touches it.
#include <algorithm>

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/PanelLoader.h"
#include "app/T.h"
#include "board/BoardGrid.h"
#include "board/rules/PropRules.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Random.h"
#include "props/DaoJuTipView.h"
#include "props/PropBar.h"
#include "props/PropKeys.h"
#include "props/PropOfferView.h"

namespace gp {

void PropBar::Awake() { Instance = GetHandle<PropBar>(); }

bool PropBar::ShowFirstUseTip(PropKind kind) {
    auto& prefs = Svc().prefs;
    const PropInfo& info = Info(kind);
    if (plat::Get(prefs, info.tipKey, 0) != 0) return false;
    plat::Set(prefs, info.tipKey, 1);
    if (daoJuTip) {
        daoJuTip->SetActive(true);
        if (auto* tip = daoJuTip->GetComponent<DaoJuTipView>()) tip->DaoJuTip(info.tipIndex);
    }
    return true;
}

bool PropBar::PropGate(PropKind kind) {
    if (!gameBoard || !gameBoard->isFinishXiaLuo || !gameBoard->isCanClick) return false;
    if (ShowFirstUseTip(kind)) return false;
    if (gameBoard->isnowGuoGuan) return false;
    T.ButtonSound();
    if (StockOf(kind) < 1) {
        OpenOfferPanel(kind);
        return false;
    }
    return true;
}

void PropBar::EndStartGuide() {
    if (T.startGuild != 0) return;
    T.startGuild = 1;
    plat::Set(Svc().prefs, kStartGuideKey, 1);
    if (guildShou) guildShou->SetActive(false);
}

void PropBar::OpenOfferPanel(PropKind kind) {
    auto index = static_cast<std::size_t>(TypeOf(kind));
    if (isOfferPanel[index]) {
        if (auto* panel = PropOfferView::Of(kind)) {
            panel->OpenPanel();
            return;
        }
    }
    if (LoadGamePanel(Info(kind).offerPanel)) isOfferPanel[index] = true;
}

// --- disarming

void PropBar::DisarmHammer() {
    if (gameBoard) gameBoard->chuizi = false;
    if (chuiziDJ) chuiziDJ->SetActive(false);
    if (Star* target = chuiziDaoJu.Get()) target->StarTip(false);
    chuiziDaoJu = {};
}

void PropBar::DisarmColorChange() {
    if (gameBoard) gameBoard->isChange = false;
    if (AllColorS) AllColorS->SetActive(false);
    if (Star* selected = forwardStar.Get()) selected->StarTip(false);
    forwardStar = {};
    changeColor = {};
}

void PropBar::CancelProps() {
    DisarmHammer();
    DisarmColorChange();
}

void PropBar::ReleaseTakenStar(Star& star) {
    const Star* taken = &star;
    if (chuiziDaoJu.Identity() == taken && chuiziDaoJu) DisarmHammer();
    if ((forwardStar.Identity() == taken && forwardStar) || (changeColor.Identity() == taken && changeColor)) {
        DisarmColorChange();
    }
}

Star* PropBar::RandomStar(int fromColumn) {
    if (!gameBoard) return nullptr;
    // Drawn among the occupied cells, so a sparse board cannot keep the draw spinning.
    std::vector<rules::Cell> cells = rules::SelectableCells(ColorGridOf(*gameBoard), fromColumn);
    if (cells.empty()) return nullptr;
    const rules::Cell& cell = cells[static_cast<std::size_t>(Svc().random.Range(0, static_cast<int>(cells.size())))];
    return gameBoard->StarAt(cell.x, cell.y);
}

// --- box panel

void PropBar::OpenBoxPanel(float waittime) { StartSequence(OpenBoxPanelSteps(waittime)); }

tk::Sequence PropBar::OpenBoxPanelSteps(float waittime) {
    co_await tk::Wait(waittime);
    if (boxPanel) {
        boxPanel->SetActive(true);
    } else {
        boxPanel = LoadGamePanel(PanelId::BoxPanelView);
    }
}

}  // namespace gp
