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
