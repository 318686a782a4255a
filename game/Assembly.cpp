// The composition root: the one unit that knows every folder. It lists the features in the
// order their hooks run and registers the views' templates; app/ declares what it defines
// (app/Feature.h, app/Templates.h) and includes no feature folder. A new feature is its own
// folder plus one line of the list below.
#include <array>
#include <vector>

#include "app/DocumentPanel.h"
#include "app/Feature.h"
#include "app/GameRoot.h"
#include "app/ObjectPool.h"
#include "app/QuitConfirmPanel.h"
#include "app/StarMainMenuView.h"
#include "app/StarSettingView.h"
#include "app/Templates.h"
#include "board/BoardFeature.h"
#include "board/StarGameMainView.h"
#include "bridge/AndroidCallBack.h"
#include "bridge/GameViewHost.h"
#include "bridge/WeChatCallBack.h"
#include "daily/DailyFeature.h"
#include "platform/core/ResourceStore.h"
#include "prizes/PrizeFeature.h"
#include "props/PropsFeature.h"
#include "redpacket/RedPacketFeature.h"
#include "redpacket/TimedRedPacketFeature.h"
#include "wallet/WalletFeature.h"

namespace gp {

namespace {
struct Added {
    std::vector<Feature> features;
    unsigned generation = 0;
};
Added& AddedFeatures() {
    static Added added;
    return added;
}
}  // namespace

std::span<const Feature> Features() {
    static const std::array game{
        BoardFeature(),
        PropsFeature(),
        WalletFeature(),
        RedPacketFeature(),
        TimedRedPacketFeature(),
        DailyFeature(),
        PrizeFeature(),
        HostEntriesFeature(),
    };
    const Added& added = AddedFeatures();
    if (added.features.empty()) return game;
    static std::vector<Feature> all;
    static unsigned built = 0;
    if (built != added.generation || all.empty()) {
        all.assign(game.begin(), game.end());
        all.insert(all.end(), added.features.begin(), added.features.end());
        built = added.generation;
    }
    return all;
}

AddedFeature::AddedFeature(Feature feature) {
    AddedFeatures().features.push_back(feature);
    ++AddedFeatures().generation;
}

AddedFeature::~AddedFeature() {
    AddedFeatures().features.pop_back();
    ++AddedFeatures().generation;
}

void RegisterTemplates(plat::ResourceStore& resources) {
    resources.RegisterTemplate("View/StarMainMenuView", BuildStarMainMenuView);
    resources.RegisterTemplate("View/StarGameMainView", BuildStarGameMainView);
    resources.RegisterTemplate("View/StarSettingView", BuildStarSettingView);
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
