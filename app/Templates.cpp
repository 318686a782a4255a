/*
 * Connects path names to the functions that build views, and sets up the objects that live outside
 * the canvas. UIManager later finds a view's template by its path and only then instantiates it,
 * so a path here must match the one in its UIType.
 */
#include "app/Templates.h"

#include "app/DocumentPanel.h"
#include "app/Feature.h"
#include "app/GameRoot.h"
#include "app/ObjectPool.h"
#include "app/QuitConfirmPanel.h"
#include "app/StarMainMenuView.h"
#include "app/StarSettingView.h"
#include "board/StarGameMainView.h"
#include "bridge/AndroidCallBack.h"
#include "bridge/WeChatCallBack.h"
#include "platform/core/ResourceStore.h"

namespace gp {

void RegisterTemplates(plat::ResourceStore& resources) {
    resources.RegisterTemplate("View/StarMainMenuView", BuildStarMainMenuView);
    resources.RegisterTemplate("View/StarGameMainView", BuildStarGameMainView);
    resources.RegisterTemplate("View/StarSettingView", BuildStarSettingView);
    // The same builder under a second path; UIType::StarSetting asks for the "View/" one.
    resources.RegisterTemplate("Panel/StarSettingView", BuildStarSettingView);
    resources.RegisterTemplate("Panel/QuitConfirmPanel", BuildQuitConfirmPanel);
    resources.RegisterTemplate("Panel/DocumentPanel", BuildDocumentPanel);
    RegisterFeatureTemplates(resources);
}

tk::Node& BuildSceneObjects(tk::Node& root) {
    tk::Node& gameRoot = root.AddChild("GameRoot");
    gameRoot.AddComponent<GameRoot>();
    root.AddChild("ObjectPool").AddComponent<ObjectPool>();
    // The host addresses its answers to these two by name.
    BuildAndroidCallBack(root);
    BuildWeChatCallBack(root);
    BuildFeatureSceneObjects(root);
    return gameRoot;
}

}  // namespace gp
