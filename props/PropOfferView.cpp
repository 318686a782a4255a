/*
 * Carries an offer from being shown to being granted. Activating the node restarts the ring and
 * the close reveal in OnEnable; Update empties the ring and at its end calls ShowVideo, as the
 * receive button does. ShowVideo marks the gate before it requests, and the answer comes back
 * through VideoCallback, where the gate decides whether a prop is granted and the panel hidden.
 * One template builds all four panels, which differ only in their view class and its row of the
 * prop table.
 */
#include "props/PropOfferView.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "app/GameRoot.h"
#include "app/T.h"
#include "app/TaskFeed.h"
#include "app/Toast.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "bridge/VideoRequest.h"
#include "props/AcceptDaoJuReward.h"
#include "props/PropBar.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
constexpr float kCountdownSeconds = 3;
constexpr int kOfferVideoType = 0;

}  // namespace

// Reset leaves the switch and shares the final return, so every path ends in a panel lookup. The
// result is null while that panel has not been made.
PropOfferView* PropOfferView::Of(PropKind kind) {
    switch (kind) {
        case PropKind::Hammer: return DeleteStarView::Instance.Get();
        case PropKind::Bomb: return ZhaDanStarView::Instance.Get();
        case PropKind::ColorChange: return ChangeStarColorView::Instance.Get();
        case PropKind::Reset: break;
    }
    return ExchangeStarView::Instance.Get();
}

void PropOfferView::Awake() {
    Register();
    // The host's message and the request's own callback end in the same method, so the gate judges
    // both by the same rule.
    RegisterMessage("VideoCallback", [this](const std::string& status) { VideoCallback(status); });
    // Wired as soon as the panel exists, so a press in its first frame is not lost.
    if (closeBtn) {
        closeBtn->AddListener([this] {
            T.ButtonSound();
            ClosePanel();
        });
    }
    if (receiveBtn) {
        receiveBtn->AddListener([this] {
            T.ButtonSound();
            // The press is the request: the countdown must not make a second one.
            isDJSTime = false;
            ShowVideo();
        });
    }
}

void PropOfferView::Start() {
    if (closeBtn) closeBtn->GetNode().SetActive(false);
}

// Runs again at each showing, so a reopened panel starts with a full ring and a fresh three
// seconds, whatever the last showing left behind.
void PropOfferView::OnEnable() {
    masktimes = 0;
    isDJSTime = true;
    if (mask) mask->fillAmount = 1;
    OpenClose();
}

void PropOfferView::Update(float dt) {
    if (!isDJSTime) return;
    masktimes += dt;
    WakeIn(0);  // the mask empties smoothly
    // After 1.5 s the fill is 0.5. A late frame at 3.3 s gives -0.1: the ring is clamped to 0,
    // while the unclamped value still ends the countdown.
    float fill = 1 - masktimes / kCountdownSeconds;
    if (mask) mask->fillAmount = std::max(fill, 0.0f);
    if (fill <= 0) {
        // Cleared before the request, so the next frame returns at the top and one countdown asks
        // once.
        isDJSTime = false;
        ShowVideo();
    }
}

void PropOfferView::ShowVideo() {
    auto* root = GameRoot::Instance.Get();
    // Without a game root this is false, and the one-second wait below is skipped as well.
    bool testing = root && root->istest;
    // One request per second at most, whoever asks.
    if (!testing && root) {
        if (root->iswaitzerofive) return;
        root->OnclickWait();
    }
    // Awaited before asking: in test mode the answer comes within the request.
    gate.Asked();
    // The answer may come after the panel is gone, so the callback holds a handle and looks the
    // panel up again instead of keeping a plain pointer.
    bool asked = RequestRewardedVideo(kOfferVideoType, [panel = GetHandle<PropOfferView>()](const std::string& status) {
        if (status == "suss") {
            if (auto* p = panel.Get()) p->VideoCallback("suss");
        } else if (status == "error") {
            if (auto* p = panel.Get()) {
                p->VideoCallback("false");
            } else {
                // No panel is left to take the failure, so the player is told directly.
                ShowToast("奖励领取失败");
            }
        }
    });
    // A request that was not made gets no answer. Left pending, the gate would take a later stray
    // message for one.
    if (!asked) gate.pending = false;
}

void PropOfferView::VideoCallback(const std::string& status) {
    ViewVideoGate::Outcome outcome = gate.OnStatus(status, true);
    addnoAD = gate.addnoAD;
    if (outcome == ViewVideoGate::Outcome::Granted) {
        if (kind_ == PropKind::Hammer) {
            AddMeiRiRenWu(2);
        }
        // Exactly one branch may run, or the player would get two props. The fly-in goes first;
        // without it the bar adds the prop directly, with no flight.
        if (auto* flyIn = AcceptDaoJuReward::Instance.Get()) {
            flyIn->MoveDaoJu(TypeOf(kind_));
        } else if (auto* bar = PropBar::Instance.Get()) {
            bar->GrantProp(TypeOf(kind_));
        }
        // Only a grant closes the panel; after other outcomes it stays open and the receive button
        // can ask again.
        ClosePanel();
    } else if (outcome == ViewVideoGate::Outcome::Ignored) {
        spdlog::info("{} video answered '{}': nothing granted", Info(kind_).offerName, status);
    }
}

// Hides the panel without destroying it, so Of still finds it and OpenPanel can show it again.
void PropOfferView::ClosePanel() { GetNode().SetActive(false); }

void PropOfferView::OpenPanel() {
    GetNode().SetActive(true);
    if (tk::Node* body = GetNode().Find("panel")) Tools::OpenPanelAnimator(*body);
}

void PropOfferView::OpenClose() {
    CloseReveal reveal{djs, djsText, DJSImg, closeBtn ? &closeBtn->GetNode() : nullptr};
    HideClose(reveal);
    // A panel reopened during its 3-2-1 would otherwise have two reveals working on the same digit
    // and close button.
    StopSequence(reveal_);
    reveal_ = StartSequence(RevealClose(reveal));
}

// --- template

namespace {
const tk::Color kTitleColor = tk::Color::Rgb(255, 236, 170);
const tk::Color kTitleOutline = tk::Color::Rgb(150, 60, 20);
const tk::Color kBodyText = tk::Color::Rgb(110, 60, 30);

// View must supply kKind, which picks the table row, and the public fields of PropOfferView, which
// are filled in as the parts are built.
template <class View>
tk::Node& BuildOffer(tk::Node& parent) {
    const PropInfo& info = Info(View::kKind);
    tk::Node& root = ui::Empty(parent, info.offerName, {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    auto& view = root.AddComponent<View>();
    ui::Dimmer(root);

    auto& bodyImage = ui::Image(root, "panel", "ui/panel", {0, 160}, {820, 900});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 390}, {700, 180});
    ui::Outlined(ui::Label(body, "title", std::string("获得") + info.title, {0, 400}, 72, kTitleColor, {560, 100}),
                 kTitleOutline, 5)
        .bold = true;

    // The ring empties around the prop's picture in the three seconds before the video.
    ui::Image(body, "glow", "ui/glow", {0, 130}, {380, 380});
    // A 300 wide circle (radius 150) lies under a 260 wide disc, so only a rim 20 wide shows, and
    // that is the countdown ring.
    view.mask = &ui::Image(body, "mask", "", {0, 130}, {300, 300}, tk::Color::Rgb(255, 200, 60, 200));
    view.mask->fillMethod = tk::FillMethod::Radial360;
    view.mask->cornerRadius = 150;
    ui::Image(body, "ring", "", {0, 130}, {260, 260}, tk::Color::Rgb(255, 246, 225)).cornerRadius = 130;
    ui::Image(body, "icon", info.icon, {0, 130}, {200, 200});
    ui::Label(body, "txt", std::string("观看视频即可获得1个") + info.title, {0, -120}, 44, kBodyText, {760, 80});

    view.receiveBtn = &ui::Button(body, "receiveBtn", "ui/button_green", {0, -290}, {460, 140});
    tk::Node& receive = view.receiveBtn->GetNode();
    ui::Image(receive, "video", "icon/video", {-140, 4}, {76, 76});
    ui::Outlined(ui::Label(receive, "Text", "免费领取", {40, 4}, 52, tk::Color::White(), {300, 90}),
                 tk::Color::Rgb(20, 100, 40), 3);

    view.closeBtn = &ui::Button(body, "closeBtn", "ui/close", {360, 400}, {84, 84});
    // Placed exactly where the close button is, so the digit counts down on the spot where the
    // button then appears.
    view.djs = &ui::Image(body, "djs", "ui/badge", {360, 400}, {70, 70});
    view.djsText = &ui::Outlined(ui::Label(view.djs->GetNode(), "Text", "3", {0, 0}, 52, tk::Color::White(), {70, 70}),
                                 kTitleOutline, 3);
    return root;
}
}  // namespace

tk::Node& BuildDeleteStarView(tk::Node& parent) { return BuildOffer<DeleteStarView>(parent); }
tk::Node& BuildZhaDanStarView(tk::Node& parent) { return BuildOffer<ZhaDanStarView>(parent); }
tk::Node& BuildChangeStarColorView(tk::Node& parent) { return BuildOffer<ChangeStarColorView>(parent); }
tk::Node& BuildExchangeStarView(tk::Node& parent) { return BuildOffer<ExchangeStarView>(parent); }

}  // namespace gp
