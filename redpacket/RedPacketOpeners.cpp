#include "redpacket/RedPacketOpeners.h"

#include <string>

#include "app/PanelLoader.h"
#include "redpacket/GiveHBDoubleView.h"
#include "redpacket/GiveHBPanel.h"
#include "redpacket/GuoGuangHBView.h"
#include "redpacket/InstallPanel.h"
#include "redpacket/StartGiveHBView.h"

namespace gp {

void OpenGiveHBDoubleView(int doubleviewType) {
    auto& flow = GiveHBDoubleView::flow.Get();
    flow.type = doubleviewType;
    if (doubleviewType == kBubbleDouble) flow.bubble = true;
    if (auto* view = GiveHBDoubleView::Instance.Get()) {
        view->OpenPanel();
        view->GiveHB();
        return;
    }
    LoadGamePanel(PanelId::GiveHBDoubleView);
}

void OpenGiveHBPanel(int source) {
    auto& flows = GiveHBPanel::flows.Get();
    if (bool* flag = flows.Of(std::to_string(source))) *flag = true;
    if (source == kTimedSource) flows.type = 1;
    if (source == kMilestoneSource) flows.type = 2;
    if (auto* panel = GiveHBPanel::Instance.Get()) {
        panel->OpenPanel();
        return;
    }
    LoadGamePanel(PanelId::GiveHBPanel);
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
