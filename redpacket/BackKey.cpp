#include "redpacket/BackKey.h"

#include <array>
#include <string_view>

#include <spdlog/spdlog.h>

#include "app/T.h"
#include "board/StarGameMainView.h"
#include "toolkit/Components.h"
#include "toolkit/Node.h"

namespace gp {

namespace {
struct Closer {
    std::string_view panel;
    std::string_view control;  // path inside the panel
};
// Panels beside the game view, and the game screen's own info panels.
constexpr std::array<Closer, 14> kClosers{{
    {"StartGiveHBView", "main/Btn"},
    {"RewardPanel", "body/okBtn"},
    {"InstallRewardPanel", "body/okBtn"},
    {"TaskRewardPanel", "body/okBtn"},
    {"GiveHBDoubleView", "main/closeBtn"},
    {"GiveHBPanel", "main/closeBtn"},
    {"GuoGuangHBView", "main/Close"},
    {"InstallPanel", "body/closeBtn"},
    {"SJHBView", "body/closeBtn"},
    {"NewAddHbPane", "body/closeBtn"},
    {"boxbtnPanel", "body/closeBtn"},
    {"luckdrawBtnPanel", "body/closeBtn"},
    {"welfareBtnPanel", "body/closeBtn"},
    {"taskBtnPanel", "body/closeBtn"},
}};

// The result panels keep their object active with the body scaled down once closed.
bool Open(const tk::Node& panel) {
    if (!panel.ActiveInHierarchy()) return false;
    if (auto* install = panel.GetComponent<tk::CanvasGroup>(); install && !install->blocksRaycasts) return false;
    const tk::Node* body = panel.ChildCount() > 1 ? panel.Child(1) : nullptr;
    return !body || body->localScale.x > 0.01f;
}
}  // namespace

void RedPacketBackKey::Awake() {
    RegisterMessage("onBackPressed", [this](const std::string&) {
        if (T.panelManger >= 0) return;  // the game view's own panels take it
        CloseTopmost();
    });
}

bool RedPacketBackKey::CloseTopmost() {
    auto* view = StarGameMainView::Instance.Get();
    tk::Node* canvas = view ? view->GetNode().Parent() : nullptr;
    if (!canvas) return false;
    // Topmost: the last open panel drawn beside the game view, else on the game screen. A
    // panel of another feature on top keeps the key from the red packets below it.
    for (tk::Node* layer : {canvas, &view->GetNode()}) {
        for (int i = layer->ChildCount() - 1; i >= 0; --i) {
            tk::Node* panel = layer->Child(i);
            if (!panel || panel == &view->GetNode() || !Open(*panel)) continue;
            const Closer* closer = nullptr;
            for (const Closer& c : kClosers) {
                if (panel->Name() == c.panel) closer = &c;
            }
            if (!closer) {
                if (panel->GetComponent<tk::Canvas>()) return false;  // someone else's panel
                continue;                                           // a piece of the screen
            }
            tk::Node* control = panel->Find(closer->control);
            auto* button = control ? control->GetComponent<tk::Button>() : nullptr;
            if (!button || !button->Press()) spdlog::info("back key: {} cannot be closed yet", closer->panel);
            return true;
        }
    }
    return false;
}

}  // namespace gp
