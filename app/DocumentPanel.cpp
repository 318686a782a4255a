/*
 * Shows a shipped text document in a panel that is built on first use and then kept. Open turns an
 * address into a resource name, reads the text, finds or loads the panel and hands the text to
 * Show. Closing only deactivates the node, so the next Open can reuse the panel through Instance.
 */
#include "app/DocumentPanel.h"

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/Layers.h"
#include "app/PanelLoader.h"
#include "app/T.h"
#include "app/UiBuild.h"
#include "platform/core/ResourceStore.h"
#include "toolkit/Design.h"

namespace gp {

void DocumentPanel::Awake() {
    Instance = GetHandle<DocumentPanel>();
    if (closeBtn) closeBtn->AddListener([this] {
        T.ButtonSound();
        ClosePanel();
    });
}

void DocumentPanel::Show(const std::string& document) {
    // "Policy\nLine one" gives the title "Policy" and the body "Line one". Without a newline, find
    // returns npos: the whole text becomes the title and the body is emptied, so no text of an
    // earlier document remains.
    const auto end = document.find('\n');
    if (title) title->text = document.substr(0, end);
    if (body) body->text = end == std::string::npos ? std::string() : document.substr(end + 1);
    GetNode().SetActive(true);
}

void DocumentPanel::ClosePanel() { GetNode().SetActive(false); }

bool DocumentPanel::Open(std::string_view address) {
    if (!address.starts_with(kScheme)) return false;
    const std::string resource(address.substr(kScheme.size()));
    // The text is read before the panel is looked up, so a missing resource neither builds a panel
    // nor changes the one on screen.
    auto text = Svc().resources.Text(resource);
    if (!text) {
        spdlog::error("document {}: not shipped with the game", resource);
        return false;
    }
    // Instance is empty until a panel's Awake has set it; in that case the component is taken
    // straight from the newly loaded node.
    DocumentPanel* panel = Instance.Get();
    if (!panel) {
        tk::Node* made = LoadGamePanel("DocumentPanel");
        panel = made ? made->GetComponent<DocumentPanel>() : nullptr;
    }
    if (!panel) return false;
    panel->Show(*text);
    return true;
}

tk::Node& BuildDocumentPanel(tk::Node& parent) {
    const tk::Color titleColor = tk::Color::Rgb(255, 236, 170);
    const tk::Color titleOutline = tk::Color::Rgb(150, 60, 20);
    tk::Node& root = ui::Empty(parent, "DocumentPanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    auto& layer = root.AddComponent<tk::Canvas>();
    // The canvas must override sorting for its own sortingOrder to count.
    layer.overrideSorting = true;
    layer.sortingOrder = kPanelLayer + 1;  // above the settings panel it is opened from
    auto& panel = root.AddComponent<DocumentPanel>();
    ui::Dimmer(root);
    auto& bodyImage = ui::Image(root, "panel", "ui/panel", {0, 0}, {940, 1500});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 690}, {720, 180});
    panel.title = &ui::Outlined(ui::Label(body, "title", "", {0, 700}, 64, titleColor, {600, 100}), titleOutline, 5);
    panel.title->bold = true;
    panel.body = &ui::Label(body, "body", "", {0, -20}, 36, tk::Color::Rgb(110, 60, 30), {820, 1240});
    panel.body->wrap = true;
    panel.body->align = tk::TextAlign::Left;
    panel.body->verticalAlign = tk::TextVerticalAlign::Top;
    panel.closeBtn = &ui::Button(body, "closeBtn", "ui/button_yellow", {0, -680}, {360, 110}, "我知道了", 46);
    return root;
}

}  // namespace gp
