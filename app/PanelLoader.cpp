/*
 * Makes panels from the templates under "Panel/" and puts them above the board. Numbered panels
 * come from a list filled once in Awake, in the order of kPanelNames, so a PanelId is directly an
 * index into it; named panels are looked up at each call. Both routes end the same way:
 * instantiate, name, then KeepAboveTheBoard. The LoadGamePanel functions go through the handle of
 * the live GamePanels, and the result can be null, so callers must check it.
 */
#include "app/PanelLoader.h"

#include <spdlog/spdlog.h>

#include <string>

#include "app/Game.h"
#include "app/Layers.h"
#include "platform/core/ResourceStore.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace gp {

void RaiseWhenShown::OnEnable() { GetNode().SetAsLastSibling(); }

void RaiseWhenShownOn(tk::Node& panel) {
    if (!panel.GetComponent<RaiseWhenShown>()) panel.AddComponent<RaiseWhenShown>();
}

void KeepAboveTheBoard(tk::Node& panel) {
    RaiseWhenShownOn(panel);
    if (panel.GetComponent<tk::Canvas>()) return;
    auto& layer = panel.AddComponent<tk::Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = kPanelLayer;
}

void GamePanels::Awake() {
    Instance = GetHandle<GamePanels>();
    for (std::string_view name : kPanelNames) {
        const tk::Template* build = Svc().resources.FindTemplate("Panel/" + std::string(name));
        // A missing template still takes a slot, as an empty one: skipping it would shift the
        // panels after it to wrong numbers.
        panelList_.push_back(build ? *build : tk::Template{});
    }
}

tk::Node* GamePanels::LoadGameView(int i) {
    // The range is tested before the slot is read: -1 and 15 stop here without touching the list,
    // while an index whose template was missing fails on the empty slot.
    if (i < 0 || i >= static_cast<int>(panelList_.size()) || !panelList_[static_cast<std::size_t>(i)]) {
        spdlog::error("no panel template for index {}", i);
        return nullptr;
    }
    // The panel becomes a sibling of this object, not its child, so an object without a parent has
    // no place to put it.
    tk::Node* parent = GetNode().Parent();
    if (!parent) return nullptr;
    tk::Node& panel = GetScene().Instantiate(panelList_[static_cast<std::size_t>(i)], *parent);
    panel.SetName(std::string(kPanelNames[static_cast<std::size_t>(i)]));
    KeepAboveTheBoard(panel);
    return &panel;
}

tk::Node* GamePanels::LoadPanel(std::string_view name) {
    tk::Node* parent = GetNode().Parent();
    return parent ? MakePanel(*parent, name) : nullptr;
}

tk::Node* LoadGamePanel(PanelId id) {
    if (auto* panels = GamePanels::Instance.Get()) return panels->LoadGameView(static_cast<int>(id));
    spdlog::info("no game screen: panel {} is not made", PanelName(id));
    return nullptr;
}

tk::Node* LoadGamePanel(std::string_view name) {
    if (auto* panels = GamePanels::Instance.Get()) return panels->LoadPanel(name);
    spdlog::info("no game screen: panel {} is not made", name);
    return nullptr;
}

tk::Node* MakePanel(tk::Node& parent, std::string_view name) {
    const tk::Template* build = Svc().resources.FindTemplate("Panel/" + std::string(name));
    if (!build || !*build) {
        spdlog::error("no panel template named {}", name);
        return nullptr;
    }
    tk::Node& panel = parent.GetScene().Instantiate(*build, parent);
    panel.SetName(std::string(name));
    KeepAboveTheBoard(panel);
    return &panel;
}

}  // namespace gp
