#include "props/DeleteStarGuildView.h"

#include "app/T.h"
#include "app/UiBuild.h"
#include "toolkit/Design.h"
#include "toolkit/Scene.h"

namespace gp {

namespace {
constexpr tk::Vec2 kHandAt{40, -70};  // the fingertip rests on the heart of the first board
constexpr float kHandReach = 30;
constexpr float kHandSeconds = 0.5f;
}  // namespace

void DeleteStarGuildView::Awake() {
    if (btn) {
        btn->AddListener([this] {
            GetNode().SetActive(false);
            T.startGuild = 1;
        });
    }
}

void DeleteStarGuildView::OnEnable() {
    if (!shou || isnextpanel) return;
    tk::Node& hand = shou->GetNode();
    hand.SetAnchoredPosition(kHandAt);
    pointing_.Kill();
    pointing_ = GetScene()
                    .Tweens()
                    .MoveAnchored(hand, {kHandAt.x + kHandReach, kHandAt.y - kHandReach}, kHandSeconds)
                    .SetEase(tk::Ease::InOutQuad)
                    .SetLoops(-1, tk::LoopType::Yoyo);
}

void DeleteStarGuildView::OnDisable() { pointing_.Kill(); }

void DeleteStarGuildView::Update(float) {
    if (!isnextpanel && T.score != 0) Vanish();
}

void DeleteStarGuildView::Vanish() {
    isnextpanel = true;
    if (auto* group = GetNode().GetComponent<tk::CanvasGroup>()) {
        group->alpha = 0;
        // Invisible, it must not take presses meant for the board or the props beneath.
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    pointing_.Kill();
}

tk::Node& BuildDeleteStarGuildView(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, "DeleteStarGuildView", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    auto& view = root.AddComponent<DeleteStarGuildView>();
    root.AddComponent<tk::CanvasGroup>();

    view.shou = &ui::Image(root, "shou", "ui/hand", kHandAt, {140, 160});
    // The hand points back and forth until the player has cleared a group: shown at the rate
    // its speed needs, not at 60 frames a second.
    view.shou->GetNode().AddComponent<tk::SlowMotion>();
    // The guide's line takes the winners' marquee's place under the board: a solid band the
    // width of the screen hides the strip while the guide shows.
    auto& band = ui::Image(root, "band", "", {0, -625}, {tk::kDesignWidth, 110}, tk::Color::Rgb(28, 20, 60));
    band.raycastTarget = false;
    auto& bubble = ui::Image(root, "hint", "ui/toast", {-100, -625}, {800, 100});
    ui::Label(bubble.GetNode(), "Text", "点击两个或以上相连的同色星星即可消除", {0, 0}, 38, tk::Color::White(),
              {780, 90});
    view.btn = &ui::Button(root, "btn", "ui/button_yellow", {400, -625}, {190, 90}, "知道了", 40);
    return root;
}

}  // namespace gp
