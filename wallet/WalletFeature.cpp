#include "wallet/WalletFeature.h"

#include <spdlog/spdlog.h>

#include "platform/core/ResourceStore.h"
#include "wallet/AddressUI.h"
#include "wallet/PaoMaDengText.h"
#include "wallet/TiXianPanel.h"
#include "wallet/WithdrawalPanel.h"

namespace gp {

namespace {

void RegisterWalletTemplates(plat::ResourceStore& resources) {
    resources.RegisterTemplate("Panel/TiXianPanel", BuildTiXianPanel);
    resources.RegisterTemplate("Panel/WithdrawalPanel", BuildWithdrawalPanel);
    resources.RegisterTemplate("Panel/AddressUI", BuildAddressUI);
}

void BuildWalletGameScreen(tk::Node& gameView) {
    // The red packet at the top left opens the withdrawal panel.
    tk::Node* opener = gameView.Find("goTiXian");
    auto* button = opener ? opener->GetComponent<tk::Button>() : nullptr;
    if (button) {
        button->AddListener([] {
            OpenTiXianPanel();
        });
    } else {
        spdlog::error("the game view has no goTiXian button; the withdrawal panel has no opener");
    }
    BuildPaoMaDeng(gameView);
}

constexpr Opener kWalletOpeners[] = {
    {"WithdrawalPanel", OpenWeiXin},
};
}  // namespace

Feature WalletFeature() {
    return {.name = "wallet",
            .registerTemplates = RegisterWalletTemplates,
            .buildGameScreen = BuildWalletGameScreen,
            .openers = kWalletOpeners};
}

}  // namespace gp
