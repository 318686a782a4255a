/*
 * Hooks the three prize panels into the game: their builders are registered as templates, and
 * three buttons on the game screen open them. Open looks for a living panel through
 * Panel::Instance and loads one by name only when there is none. PrizeFeature hands over the two
 * setup functions as callbacks.
 */
#include "prizes/PrizeFeature.h"

#include "app/EntryDock.h"
#include "app/PanelLoader.h"
#include "app/T.h"
#include "platform/core/ResourceStore.h"
#include "prizes/LuckyTurntable.h"
#include "prizes/PrizePanel.h"
#include "prizes/TreasureChestPanel.h"

namespace gp {

namespace {
void RegisterPrizeTemplates(plat::ResourceStore& resources) {
    // The part after Panel/ matches the name its opener passes to LoadGamePanel, so a rename has
    // to touch both.
    resources.RegisterTemplate("Panel/LuckyTurntable", BuildLuckyTurntable);
    resources.RegisterTemplate("Panel/TreasureChestPanel", BuildTreasureChestPanel);
    resources.RegisterTemplate("Panel/PrizePanel", BuildPrizePanel);
}

template <class Panel>
void Open(const char* name) {
    if (auto* panel = Panel::Instance.Get()) {
        tk::Node& node = panel->GetNode();
        node.SetActive(true);
        // Moved last among its siblings, so a panel shown again lies above those opened since.
        node.SetAsLastSibling();
        return;
    }
    LoadGamePanel(name);
}

void BuildPrizeEntries(tk::Node& gameView) {
    AddEntry(gameView, kTurntableSlot, "OpenLuckyTurntable", "icon/turntable", "转盘").AddListener([] {
        T.ButtonSound();
        OpenLuckyTurntable();
    });
    AddEntry(gameView, kChestSlot, "OpenTreasureChestPanel", "icon/chest", "宝箱").AddListener([] {
        T.ButtonSound();
        OpenTreasureChestPanel();
    });
    AddEntry(gameView, kPrizeSlot, "OpenPrizePanel", "icon/prize", "抽奖").AddListener([] {
        T.ButtonSound();
        OpenPrizePanel();
    });
}
}  // namespace

void OpenLuckyTurntable() { Open<LuckyTurntable>("LuckyTurntable"); }
void OpenTreasureChestPanel() { Open<TreasureChestPanel>("TreasureChestPanel"); }
void OpenPrizePanel() { Open<PrizePanel>("PrizePanel"); }

Feature PrizeFeature() {
    return {.name = "prizes", .registerTemplates = RegisterPrizeTemplates, .buildGameScreen = BuildPrizeEntries};
}

}  // namespace gp
