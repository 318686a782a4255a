#include "props/PropsFeature.h"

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
}  // namespace

Feature PropsFeature() {
    return {.name = "props", .registerTemplates = RegisterPropTemplates, .buildSceneObjects = BuildPropSceneObjects};
}

}  // namespace gp
