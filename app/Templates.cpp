#include "app/Templates.h"

#include "app/GameRoot.h"
#include "app/ObjectPool.h"
#include "app/StarMainMenuView.h"
#include "app/StarSettingView.h"
#include "board/StarGameMainView.h"
#include "bridge/AndroidCallBack.h"
#include "bridge/WeChatCallBack.h"
#include "platform/core/ResourceStore.h"
#include "props/BoxPanelView.h"
#include "props/ContinueGameView.h"
#include "props/ExplainPanel.h"
#include "props/GameOverView.h"
#include "props/GetPropsPanel.h"
#include "props/LingQuDaoJuView.h"
#include "props/OfflineTimeManager.h"
#include "props/PropOfferView.h"

namespace gp {

void RegisterTemplates(plat::ResourceStore& resources) {
    resources.RegisterTemplate("View/StarMainMenuView", BuildStarMainMenuView);
    resources.RegisterTemplate("View/StarGameMainView", BuildStarGameMainView);
    resources.RegisterTemplate("View/StarSettingView", BuildStarSettingView);
    resources.RegisterTemplate("Panel/ContinueGameView", BuildContinueGameView);
    resources.RegisterTemplate("Panel/ExplainPanel", BuildExplainPanel);
    resources.RegisterTemplate("Panel/GameOverView", BuildGameOverView);
    resources.RegisterTemplate("Panel/StarSettingView", BuildStarSettingView);
    resources.RegisterTemplate("Panel/BoxPanelView", BuildBoxPanelView);
    resources.RegisterTemplate("Panel/DeleteStarView", BuildDeleteStarView);
    resources.RegisterTemplate("Panel/ExchangeStarView", BuildExchangeStarView);
    resources.RegisterTemplate("Panel/ChangeStarColorView", BuildChangeStarColorView);
    resources.RegisterTemplate("Panel/ZhaDanStarView", BuildZhaDanStarView);
    resources.RegisterTemplate("Panel/LingQuDaoJuView", BuildLingQuDaoJuView);
    resources.RegisterTemplate("Panel/GetPropsPanel", BuildGetPropsPanel);
}

tk::Node& BuildSceneObjects(tk::Node& root) {
    tk::Node& gameRoot = root.AddChild("GameRoot");
    gameRoot.AddComponent<GameRoot>();
    root.AddChild("ObjectPool").AddComponent<ObjectPool>();
    root.AddChild("OfflineTimeManager").AddComponent<OfflineTimeManager>();
    // The host addresses its answers to these two by name.
    BuildAndroidCallBack(root);
    BuildWeChatCallBack(root);
    return gameRoot;
}

}  // namespace gp
