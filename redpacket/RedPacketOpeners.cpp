#include "redpacket/RedPacketOpeners.h"

#include "app/T.h"
#include "board/StarGameMainView.h"
#include "redpacket/GiveHBDoubleView.h"
#include "redpacket/GiveHBPanel.h"
#include "redpacket/GuoGuangHBView.h"
#include "redpacket/InstallPanel.h"
#include "redpacket/StartGiveHBView.h"

namespace gp {

void OpenGiveHBDoubleView(int doubleviewType) {
    T.doubleviewType = doubleviewType;
    if (T.isGiveHB) {
        if (auto* view = GiveHBDoubleView::Instance.Get()) {
            view->OpenPanel();
            view->GiveHB();
            return;
        }
    }
    if (auto* main = StarGameMainView::Instance.Get(); main && main->LoadGameView(PanelId::GiveHBDoubleView)) {
        T.isGiveHB = true;
    }
}

void OpenGiveHBPanel() {
    if (T.isDJSHB) {
        if (auto* panel = GiveHBPanel::Instance.Get()) {
            panel->OpenPanel();
            return;
        }
    }
    if (auto* main = StarGameMainView::Instance.Get(); main && main->LoadGameView(PanelId::GiveHBPanel)) {
        T.isDJSHB = true;
    }
}

}  // namespace gp

namespace gp {

void OpenGuoGuangHBView(StarGameMainView& view) {
    if (auto* live = GuoGuangHBView::Instance.Get()) {
        live->OpenPanel();
        return;
    }
    view.LoadGameView(PanelId::GuoGuangHBView);
}

void OnGameViewEntered(StarGameMainView& view) {
    OpenStartGiveHBIfDue(view);
    // A plain red packet claimed but not paid when the last run ended is shown again.
    ResumeOwedGiveHB();
    // A new player's first screen is the start red packet; the install offer waits.
    if (T.giveHB != 0) OfferInstallOnce();
}

}  // namespace gp
