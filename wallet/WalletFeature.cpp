/*
 * Plugs the wallet into the game by handing over one Feature record filled with plain functions
 * and a table of openers. Templates go into the resource store under their paths, the game screen
 * gets its opener button and marquee, and host routes refresh wallet panels.
 * WithdrawalPanel::tiers is the state shared here: the configuration function writes it and the
 * record function reads it back, so a record shows the tiers in force when it is written.
 */
#include "wallet/WalletFeature.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "app/ConfigDocument.h"
#include "app/HostRoutes.h"
#include "platform/core/ResourceStore.h"
#include "wallet/AddressUI.h"
#include "wallet/FailurePanel.h"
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
    // A missing node and a node without a button both end as null here. Either way the error is
    // logged and the marquee is still built.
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

namespace {
// After every coin result: the withdrawal panel's coins, and its shortfall panel's text while
// that shows.
void RegisterWalletRoutes(HostRoutes& routes) {
    routes.Add(kRefreshTiXianPanel, TiXianPanel::Instance, &TiXianPanel::ShowCoins);
    // The panel is looked up on each call, since it may not have been made yet. A shortfall panel
    // that is hidden, itself or through a parent, keeps its old text.
    routes.Add(kRefreshFailurePanel, std::function<void()>([] {
        TiXianPanel* panel = TiXianPanel::Instance.Get();
        FailurePanel* failure = panel ? panel->failurePanel : nullptr;
        if (failure && failure->GetNode().ActiveInHierarchy()) failure->ShowText();
    }));
}

// The withdrawal tiers the document lists (its first four entries).
void ApplyWalletConfig(const Root& config) {
    const std::vector<int>& listed = config.redPacketConfig.withdrawalConfig;
    auto& tiers = WithdrawalPanel::tiers.Get();
    // The copy stops at the shorter list, so missing entries keep their present value. With the
    // defaults 100, 150, 200, 300, a document listing 50 and 80 gives 50, 80, 200, 300.
    for (std::size_t i = 0; i < tiers.size() && i < listed.size(); ++i) tiers[i] = listed[i];
}

void AddWalletRecord(nlohmann::json& record) {
    const auto& tiers = WithdrawalPanel::tiers.Get();
    // Keys count from 1 while the array counts from 0: tiers[0] is written as weixinTXNum1.
    for (std::size_t i = 0; i < tiers.size(); ++i) record["weixinTXNum" + std::to_string(i + 1)] = tiers[i];
}
}  // namespace

Feature WalletFeature() {
    return {.name = "wallet",
            .registerTemplates = RegisterWalletTemplates,
            .buildGameScreen = BuildWalletGameScreen,
            .applyConfig = ApplyWalletConfig,
            .addRecordJson = AddWalletRecord,
            .registerRoutes = RegisterWalletRoutes,
            .openers = kWalletOpeners};
}

}  // namespace gp
