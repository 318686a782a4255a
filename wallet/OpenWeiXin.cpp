// The game view's opener of the WeChat withdrawal panel: made from the loader's template the
// first time, shown again afterwards.
#include "app/T.h"
#include "board/StarGameMainView.h"
#include "wallet/WithdrawalPanel.h"

namespace gp {

void StarGameMainView::OpenWeiXin() {
    T.ButtonSound();
    if (auto* panel = WithdrawalPanel::Instance.Get()) {
        panel->OpenPanel();
        panel->RefreshYuE();
        return;
    }
    LoadGameView(PanelId::WithdrawalPanel);
}

}  // namespace gp
