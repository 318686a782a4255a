#include "props/PropsFeature.h"

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/T.h"
#include "board/StarGameMainView.h"
#include "platform/core/PrefStore.h"
#include "platform/core/ResourceStore.h"
#include "props/BoxPanelView.h"
#include "props/ContinueGameView.h"
#include "props/DeleteStarGuildView.h"
#include "props/ExplainPanel.h"
#include "props/GameOverView.h"
#include "props/GetPropsPanel.h"
#include "props/LingQuDaoJuView.h"
#include "props/OfflineTimeManager.h"
#include "props/PropBar.h"
#include "props/PropBarLayout.h"
#include "props/PropKeys.h"
#include "props/PropKind.h"
#include "props/PropOfferView.h"

namespace gp {

namespace {
void RegisterPropTemplates(plat::ResourceStore& resources) {
    resources.RegisterTemplate("Panel/ContinueGameView", BuildContinueGameView);
    resources.RegisterTemplate("Panel/ExplainPanel", BuildExplainPanel);
    resources.RegisterTemplate("Panel/GameOverView", BuildGameOverView);
    resources.RegisterTemplate("Panel/BoxPanelView", BuildBoxPanelView);
    resources.RegisterTemplate("Panel/DeleteStarView", BuildDeleteStarView);
    resources.RegisterTemplate("Panel/ExchangeStarView", BuildExchangeStarView);
    resources.RegisterTemplate("Panel/ChangeStarColorView", BuildChangeStarColorView);
    resources.RegisterTemplate("Panel/ZhaDanStarView", BuildZhaDanStarView);
    resources.RegisterTemplate("Panel/LingQuDaoJuView", BuildLingQuDaoJuView);
    resources.RegisterTemplate("Panel/GetPropsPanel", BuildGetPropsPanel);
}

void BuildPropSceneObjects(tk::Node& root) {
    root.AddChild("OfflineTimeManager").AddComponent<OfflineTimeManager>();
}

// The prop bar on the game view's object, and the hooks by which the board reaches the props.
void BuildPropGameScreen(tk::Node& gameView) {
    auto* view = gameView.GetComponent<StarGameMainView>();
    if (!view) {
        spdlog::error("the game screen has no game view; no prop bar is made");
        return;
    }
    StarGameMainView& v = *view;
    PropBar& bar = BuildPropBar(gameView, v);
    auto& hooks = v.hooks;
    hooks.initProps.Add([&bar] { bar.InitProps(); });
    hooks.grantProp.Add([&bar](int type) { bar.GrantProp(type); });
    hooks.claimProp.Add([&bar](int type) { bar.ClaimProp(type); });
    hooks.cancelProps.Add([&bar] { bar.CancelProps(); });
    hooks.hammerTap.Add([&bar](Star& star) { bar.OnClickChuiZi(star); });
    hooks.colorChangeTap.Add([&bar](Star& star) { bar.OnClickChangeColor(star); });
    hooks.reopenGameOver.Add([] {
        if (auto* panel = GameOverView::Instance.Get()) panel->OpenPanel();
    });
    hooks.reopenExplain.Add([] {
        if (auto* panel = ExplainPanel::Instance.Get()) panel->OpenPanel();
    });
    // The start guide ends with the first prop used: its overlay, hand and all, goes.
    v.startGuide = [&bar](tk::Node& parent) -> tk::Node& {
        tk::Node& guide = BuildDeleteStarGuildView(parent);
        bar.guildShou = &guide;
        return guide;
    };
}
// The stocks and the start guide's mark.
void LoadPropRecord() {
    auto& prefs = Svc().prefs;
    T.deleteStar = plat::Get(prefs, Info(PropKind::Hammer).stockKey, T.deleteStar);
    T.exchangeStar = plat::Get(prefs, Info(PropKind::Reset).stockKey, T.exchangeStar);
    T.changeColor = plat::Get(prefs, Info(PropKind::ColorChange).stockKey, T.changeColor);
    T.zdstar = plat::Get(prefs, Info(PropKind::Bomb).stockKey, T.zdstar);
    T.startGuild = plat::Get(prefs, kStartGuideKey, 0);
}

constexpr Opener kPropOpeners[] = {
    {"LingQuDaoJuView", OpenLQDJPanel},
    // The start guide's hand goes (a bubble red packet takes the player's first tap instead).
    {"HideStartGuide", [](int) {
         if (auto* bar = PropBar::Instance.Get(); bar && bar->guildShou) bar->guildShou->SetActive(false);
     }},
};
}  // namespace

Feature PropsFeature() {
    return {.name = "props",
            .registerTemplates = RegisterPropTemplates,
            .buildSceneObjects = BuildPropSceneObjects,
            .buildGameScreen = BuildPropGameScreen,
            .loadRecord = LoadPropRecord,
            .openers = kPropOpeners};
}

}  // namespace gp
