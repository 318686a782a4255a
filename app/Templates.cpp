#include "app/Templates.h"

#include "app/GameRoot.h"
#include "app/ObjectPool.h"
#include "app/StarMainMenuView.h"
#include "app/StarSettingView.h"
#include "board/StarGameMainView.h"
#include "platform/core/ResourceStore.h"
#include "props/ContinueGameView.h"
#include "props/ExplainPanel.h"
#include "props/GameOverView.h"

namespace gp {

void RegisterTemplates(plat::ResourceStore& resources) {
    resources.RegisterTemplate("View/StarMainMenuView", BuildStarMainMenuView);
    resources.RegisterTemplate("View/StarGameMainView", BuildStarGameMainView);
    resources.RegisterTemplate("View/StarSettingView", BuildStarSettingView);
    resources.RegisterTemplate("Panel/ContinueGameView", BuildContinueGameView);
    resources.RegisterTemplate("Panel/ExplainPanel", BuildExplainPanel);
    resources.RegisterTemplate("Panel/GameOverView", BuildGameOverView);
    resources.RegisterTemplate("Panel/StarSettingView", BuildStarSettingView);
}

tk::Node& BuildSceneObjects(tk::Node& root) {
    tk::Node& gameRoot = root.AddChild("GameRoot");
    gameRoot.AddComponent<GameRoot>();
    root.AddChild("ObjectPool").AddComponent<ObjectPool>();
    return gameRoot;
}

}  // namespace gp
