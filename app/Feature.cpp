#include "app/Feature.h"

#include <array>

#include "bridge/GameViewHost.h"
#include "daily/DailyFeature.h"
#include "prizes/PrizeFeature.h"
#include "props/PropsFeature.h"
#include "redpacket/RedPacketFeature.h"
#include "redpacket/TimedRedPacketFeature.h"
#include "wallet/WalletFeature.h"

namespace gp {

std::span<const Feature> Features() {
    static const std::array all{
        PropsFeature(),
        WalletFeature(),
        RedPacketFeature(),
        TimedRedPacketFeature(),
        DailyFeature(),
        PrizeFeature(),
        HostEntriesFeature(),
    };
    return all;
}

void RegisterFeatureTemplates(plat::ResourceStore& resources) {
    for (const Feature& feature : Features()) {
        if (feature.registerTemplates) feature.registerTemplates(resources);
    }
}

void BuildFeatureSceneObjects(tk::Node& root) {
    for (const Feature& feature : Features()) {
        if (feature.buildSceneObjects) feature.buildSceneObjects(root);
    }
}

void BuildFeatureGameScreens(tk::Node& gameView) {
    for (const Feature& feature : Features()) {
        if (feature.buildGameScreen) feature.buildGameScreen(gameView);
    }
}

}  // namespace gp
