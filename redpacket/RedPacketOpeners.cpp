#include "redpacket/RedPacketOpeners.h"

#include "app/PanelLoader.h"
#include "app/T.h"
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
    if (LoadGamePanel(PanelId::GiveHBDoubleView)) {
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
    if (LoadGamePanel(PanelId::GiveHBPanel)) {
        T.isDJSHB = true;
    }
}

}  // namespace gp

namespace gp {

void OpenGuoGuangHBView() {
    if (auto* live = GuoGuangHBView::Instance.Get()) {
        live->OpenPanel();
        return;
    }
    LoadGamePanel(PanelId::GuoGuangHBView);
}

void OnGameViewEntered() {
    OpenStartGiveHBIfDue();
    // A plain red packet claimed but not paid when the last run ended is shown again.
    ResumeOwedGiveHB();
    // Off screen until the host sends it an offer.
    MakeInstallOffer();
}

}  // namespace gp
