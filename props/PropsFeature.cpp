/*
 * Connects the props to the rest of the game through the Feature that PropsFeature returns; the
 * other functions here are its callbacks. Templates and scene objects are set up by name and node,
 * and the game screen callback builds the prop bar and hangs its operations on the board's hooks,
 * so the board needs no knowledge of PropBar. Loading, configuration and the JSON record all work
 * on the same per-game values behind StockOf and RestockSeconds. InitProps, reached through a
 * hook, shows those stocks and resumes countdowns from them, so they have to be loaded before it
 * runs.
 */
#include "props/PropsFeature.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "app/ConfigDocument.h"
#include "app/Game.h"
#include "app/GameBoard.h"
#include "app/T.h"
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
    GameBoard* board = BoardOf(gameView);
    // Without a board there is nothing to hang the hooks on, so the screen goes on without a bar
    // and PropBar's operations stay unreachable from it.
    if (!board) {
        spdlog::error("the game screen has no game view; no prop bar is made");
        return;
    }
    GameBoard& v = *board;
    PropBar& bar = BuildPropBar(gameView, v);
    auto& hooks = v.hooks;
    // The hooks capture the bar by reference, so it must live as long as the board can still call
    // them.
    hooks.initProps.Add([&bar] { bar.InitProps(); });
    hooks.grantProp.Add([&bar](int type) { bar.GrantProp(type); });
    hooks.claimProp.Add([&bar](int type) { bar.ClaimProp(type); });
    hooks.cancelProps.Add([&bar] { bar.CancelProps(); });
    hooks.hammerTap.Add([&bar](Star& star) { bar.OnClickChuiZi(star); });
    hooks.colorChangeTap.Add([&bar](Star& star) { bar.OnClickChangeColor(star); });
    // The panel is looked up at the time of the call, not now, because it may be made later or not
    // at all; in that case the hook does nothing.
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
    for (PropKind kind : {PropKind::Hammer, PropKind::Reset, PropKind::ColorChange, PropKind::Bomb}) {
        // The value already in the record is the fallback, so a prop with no stored count keeps
        // it, for example the default of 2.
        StockOf(kind) = plat::Get(prefs, Info(kind).stockKey, StockOf(kind));
    }
    // 0 when nothing is stored, meaning that no prop has been used yet.
    T.startGuild = plat::Get(prefs, kStartGuideKey, 0);
}

// Writes eight entries, a stock and a restock length for each prop, under the names from the prop
// table. The values are those of the moment of the call.
void AddPropRecordJson(nlohmann::json& record) {
    for (PropKind kind : kAllProps) {
        record[Info(kind).stockName] = StockOf(kind);
        record[Info(kind).restockName] = RestockSeconds(kind);
    }
}

// The starting stock and the restock length of the three configurable props (the bomb's
// are fixed).
void ApplyPropConfig(const Root& document) {
    // The targets are references into the record, so a value taken here takes effect at once. The
    // stocks are the same fields LoadPropRecord fills, so the order of the two matters: loading
    // afterwards puts a stored count over the configured one, which then only serves props without
    // a stored count.
    const auto& item = document.itemconfig;
    TakeStockIfSet(item.changecolor.initial, StockOf(PropKind::ColorChange), "itemconfig.changecolor.initial", 0);
    TakeStockIfSet(item.reset.initial, StockOf(PropKind::Reset), "itemconfig.reset.initial", 0);
    TakeStockIfSet(item.hammer.initial, StockOf(PropKind::Hammer), "itemconfig.hammer.initial", 0);
    // A countdown asks for its default length when it needs it, so a new interval counts from the
    // next Begin and does not shorten one already running.
    TakeStockIfSet(item.changecolor.interval, RestockSeconds(PropKind::ColorChange),
                   "itemconfig.changecolor.interval", 1);
    TakeStockIfSet(item.reset.interval, RestockSeconds(PropKind::Reset), "itemconfig.reset.interval", 1);
    TakeStockIfSet(item.hammer.interval, RestockSeconds(PropKind::Hammer), "itemconfig.hammer.interval", 1);
}

// Each entry pairs a name with a function taking an int, so callers can reach the props without
// including their headers. The entries capture nothing and must find their objects through
// Instance.
constexpr Opener kPropOpeners[] = {
    {"LingQuDaoJuView", OpenLQDJPanel},
    // The start guide's hand goes (a bubble red packet takes the player's first tap instead).
    {"HideStartGuide", [](int) {
         // Both the bar and the guide can be absent, the guide until startGuide has built it. It
         // is only deactivated, so the pointer stays valid for later calls.
         if (auto* bar = PropBar::Instance.Get(); bar && bar->guildShou) bar->guildShou->SetActive(false);
     }},
};
}  // namespace

// Designated initialisers must follow the order in which Feature declares its members, so a new
// callback has to be inserted at its matching place.
Feature PropsFeature() {
    return {.name = "props",
            .registerTemplates = RegisterPropTemplates,
            .buildSceneObjects = BuildPropSceneObjects,
            .buildGameScreen = BuildPropGameScreen,
            .loadRecord = LoadPropRecord,
            .applyConfig = ApplyPropConfig,
            .addRecordJson = AddPropRecordJson,
            .openers = kPropOpeners};
}

}  // namespace gp
