// The opener of the WeChat withdrawal panel ("WithdrawalPanel", listed in the wallet's
// openers; the game view's withdrawal button and the daily withdrawal view open it by that name):
// made from the loader's template the first time, shown again afterwards.
#include "wallet/WithdrawalPanel.h"

#include "app/PanelLoader.h"
#include "app/T.h"

namespace gp {

void OpenWeiXin(int) {
    T.ButtonSound();
    if (auto* panel = WithdrawalPanel::Instance.Get()) {
        panel->OpenPanel();
        panel->RefreshYuE();
        return;
    }
    LoadGamePanel(PanelId::WithdrawalPanel);
}

}  // namespace gp
