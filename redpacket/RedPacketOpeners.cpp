#include "redpacket/RedPacketOpeners.h"

#include "app/T.h"
#include "board/StarGameMainView.h"
#include "redpacket/GiveHBDoubleView.h"
#include "redpacket/GiveHBPanel.h"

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
