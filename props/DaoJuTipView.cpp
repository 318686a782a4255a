/*
 * Fills a panel with one prop's tip and, if the player agrees, runs that prop through the prop
 * bar. DaoJuTip writes the texts and picture and remembers the index in daojuID, which BtnOnClick
 * reads back to pick the operation, so DaoJuTip has to come before the button can do anything but
 * close. OpenView and ClosePanel just switch the node on and off and leave the contents alone.
 */
#include "props/DaoJuTipView.h"

#include <spdlog/spdlog.h>

#include "app/PanelParts.h"
#include "app/UiBuild.h"
#include "props/PropBar.h"
#include "props/PropKind.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
// Tip index 1..4 to the prop it describes.
constexpr std::array<PropKind, 4> kTipProps{PropKind::Hammer, PropKind::Bomb, PropKind::Reset, PropKind::ColorChange};
}  // namespace

void DaoJuTipView::Awake() {
    Instance = GetHandle<DaoJuTipView>();
    if (btn) btn->AddListener([this] { BtnOnClick(); });
    if (close) close->AddListener([this] { ClosePanel(); });
}

// A refused index returns before daojuID is written, so the earlier tip stays whole: its text, its
// picture and the prop its button runs still agree.
void DaoJuTipView::DaoJuTip(int index) {
    if (index < 1 || index > 4) {
        spdlog::warn("no prop tip {}", index);
        return;
    }
    // Index 3 reads slot 2, which is PropKind::Reset here and "icon/reset" in djImg. The two
    // arrays must keep the same order, or a tip would show another prop's picture.
    const PropInfo& info = Info(kTipProps[static_cast<std::size_t>(index - 1)]);
    if (title) title->text = info.title;
    if (txt) txt->text = info.tipText;
    if (img) img->sprite = djImg[static_cast<std::size_t>(index - 1)];
    daojuID = index;
}

// These cases follow the order of kTipProps as well. Before the first tip daojuID is 0, which
// falls to the default, so the press only closes the panel; the same happens when there is no prop
// bar.
void DaoJuTipView::BtnOnClick() {
    if (auto* bar = PropBar::Instance.Get()) {
        switch (daojuID) {
            case 1: bar->DeleteStarBtn(); break;
            case 2: bar->ZDStarBtnVoid(); break;
            case 3: bar->ExchangeStar(); break;
            case 4: bar->ChangeColor(); break;
            default: break;
        }
    }
    ClosePanel();
}

void DaoJuTipView::ClosePanel() { GetNode().SetActive(false); }

void DaoJuTipView::OpenView() { GetNode().SetActive(true); }

// --- template

tk::Node& BuildDaoJuTipView(tk::Node& parent) {
    const tk::Color titleColor = tk::Color::Rgb(255, 236, 170);
    const tk::Color titleOutline = tk::Color::Rgb(150, 60, 20);
    const tk::Color bodyText = tk::Color::Rgb(110, 60, 30);

    tk::Node& root = ui::Empty(parent, "DaoJuTipView", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    auto& view = root.AddComponent<DaoJuTipView>();
    ui::Dimmer(root);

    auto& bodyImage = ui::Image(root, "panel", "ui/panel", {0, 120}, {800, 760});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 330}, {680, 170});
    view.title = &ui::Outlined(ui::Label(body, "title", "", {0, 340}, 72, titleColor, {560, 100}), titleOutline, 5);
    view.title->bold = true;
    ui::Image(body, "glow", "ui/glow", {0, 110}, {320, 320});
    view.img = &ui::Image(body, "img", "", {0, 110}, {200, 200});
    view.txt = &ui::Label(body, "txt", "", {0, -100}, 46, bodyText, {720, 80});
    view.btn = &ui::Button(body, "btn", "ui/button_green", {0, -260}, {400, 130}, "立即使用", 50);
    view.close = &ui::Button(body, "close", "ui/close", {350, 330}, {84, 84});
    return root;
}

}  // namespace gp
