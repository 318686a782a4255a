/*
 * Builds and runs the withdrawal panel. BuildWithdrawalPanel creates the widgets and stores
 * pointers to them in the components; Awake then attaches the listeners, and Start writes the tier
 * labels and applies the agreement state. The agreement toggle drives isTx, which decides whether
 * a press on the withdraw button does anything; such a press floats a shortfall label over the
 * place of the hint. The tier toggles and the reward popup are built into the same tree but keep
 * their own logic.
 */
#include "wallet/WithdrawalPanel.h"

#include <spdlog/spdlog.h>

#include "app/BalanceLabel.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "bridge/GameViewHost.h"
#include "platform/core/Format.h"
#include "toolkit/Design.h"
#include "toolkit/Tween.h"

namespace gp {

namespace {
const tk::Color kBrown = tk::Color::Rgb(110, 60, 30);
const tk::Color kCream = tk::Color::Rgb(255, 236, 170);
const tk::Color kOutline = tk::Color::Rgb(150, 60, 20);
// The shortfall label is read first, then rises and fades.
constexpr float kFloatHold = 1;
// Together with the hold of 1 this gives each label about two seconds on screen.
constexpr float kFloatSeconds = 1;
constexpr float kFloatRise = 2;  // world units
constexpr const char* kGreyOpen = "<color=#BDBDBD>";
constexpr const char* kGreyClose = "</color>";
}  // namespace

// --- older tier toggles

void TiXianToggle::Start() {
    // FinishTiXian rebuilds the labels from these copies, so it relies on Start having run. They
    // hold whatever the labels show at this moment.
    if (yuan) yuanStr = yuan->text;
    if (coin) coinStr = coin->text;
    if (!thistoggle) thistoggle = GetNode().GetComponent<tk::Toggle>();
}

void TiXianToggle::FinishTiXian() {
    // Wrapping the saved text instead of the current one keeps a second call from nesting the
    // colour tags.
    if (yuan) yuan->text = kGreyOpen + yuanStr + kGreyClose;
    if (coin) coin->text = kGreyOpen + coinStr + kGreyClose;
    if (toggleBG_Img) toggleBG_Img->sprite = finish_Img;
    if (chack_Img) chack_Img->sprite = finish_Img;
    if (thistoggle) {
        thistoggle->SetIsOn(false);
        thistoggle->SetGroup(nullptr);
        thistoggle->interactable = false;
    }
}

void TiXianToggleManager::Awake() { Instance = GetHandle<TiXianToggleManager>(); }

void TiXianToggleManager::SelectFinishToggle(int index) {
    // The negative test comes before the cast to an unsigned index, and the null test comes last
    // because it reads the element. With four toggles, 0 to 3 pass, while -1 and 4 are logged and
    // dropped.
    if (index < 0 || index >= static_cast<int>(toggles.size()) || !toggles[static_cast<std::size_t>(index)]) {
        spdlog::warn("older tier toggles: no toggle {}", index);
        return;
    }
    toggles[static_cast<std::size_t>(index)]->FinishTiXian();
}

// --- reward picture popup

void TiXianReward::Awake() {
    if (rewardBtn) rewardBtn->AddListener([this] { RewardBtnClick(); });
}

void TiXianReward::ShowRewardPanel(int index) {
    // Checked before anything is shown, so a bad index leaves the popup as it was.
    if (index < 0 || index >= static_cast<int>(sp.size())) {
        spdlog::warn("reward popup: no picture {}", index);
        return;
    }
    GetNode().SetActive(true);
    if (body) Tools::OpenPanelAnimator(*body);
    if (rewardImg) rewardImg->sprite = sp[static_cast<std::size_t>(index)];
}

void TiXianReward::RewardBtnClick() {
    Tools::ClosePanel(GetNode(), body);
}

// --- the panel

void WithdrawalPanel::Awake() {
    Instance = GetHandle<WithdrawalPanel>();
    tixianfalse = "Image/txfalse";
    tixiantrue = "Image/txtrue";
    // Widgets must be stored in their fields before Awake runs; one that is still null gets no
    // listener.
    if (close) close->AddListener([this] { ClosePanel(); });
    if (TX) TX->AddListener([this] { OnTXClick(); });
    if (gxToggle) gxToggle->AddListener([this](bool on) { OnAgreement(on); });
    if (auto* host = GameViewHost::Instance.Get()) {
        // The host keeps this callback, so it holds a handle and not a raw pointer. If the panel
        // is gone or already closing it returns false and touches nothing.
        host->ClaimBackKey([handle = GetHandle<WithdrawalPanel>()] {
            WithdrawalPanel* panel = handle.Get();
            if (!panel || !panel->BackKeyCloses()) return false;
            panel->ClosePanel();
            return true;
        });
    }
}

void WithdrawalPanel::Start() {
    // The balance and the tier labels are filled once here, so a tier changed after Start does not
    // reach the labels by itself. A tier of 100 reads "100元".
    RefreshYuE();
    const std::array<int, 4>& yuan = tiers.Get();
    for (std::size_t i = 0; i < txt.size() && i < yuan.size(); ++i) {
        if (txt[i]) txt[i]->text = std::to_string(yuan[i]) + "元";
    }
    // The template ticks the toggle without notifying, so the button picture, the mark and isTx
    // are brought into line here. Without a toggle, isTx keeps its own value.
    OnAgreement(gxToggle ? gxToggle->IsOn() : isTx);
}

// Runs on every showing, which arms the back key again after ClosePanel has disarmed it.
void WithdrawalPanel::OnEnable() { backKeyCloses_ = true; }

void WithdrawalPanel::OpenPanel() {
    GetNode().SetActive(true);
    // The panel is kept and reused, so each opening moves it behind no sibling that was added
    // since the last one.
    GetNode().SetAsLastSibling();
    if (body) Tools::OpenPanelAnimator(*body);
}

void WithdrawalPanel::ClosePanel() {
    T.ButtonSound();
    // Cleared as the close starts, so a back press arriving before the node is hidden does not
    // start a second close.
    backKeyCloses_ = false;
    Tools::ClosePanel(GetNode(), body);
}

void WithdrawalPanel::RefreshYuE() {
    if (auto* label = YuE ? YuE->GetNode().GetComponent<BalanceLabel>() : nullptr) label->Show();
}

void WithdrawalPanel::OnAgreement(bool on) {
    // OnTXClick reads this flag and not the toggle itself.
    isTx = on;
    if (auto* image = TX ? TX->GetNode().GetComponent<tk::Image>() : nullptr) image->sprite = on ? tixiantrue : tixianfalse;
    if (gxMark) gxMark->sprite = on ? "ui/toggle_on" : "ui/toggle_off";
}

void WithdrawalPanel::OnTXClick() {
    if (!isTx || !yuE) return;
    // Without an origin node the label hangs directly under the panel.
    tk::Node& parent = origin ? *origin : GetNode();
    tk::Node& label = GetScene().Instantiate(yuE, parent);
    auto* group = label.GetComponent<tk::CanvasGroup>();
    // The fade works on a canvas group, so one is added when the template's label has none.
    if (!group) group = &label.AddComponent<tk::CanvasGroup>();
    // It takes the hint's place while it is there.
    if (yuEBuZhu) yuEBuZhu->SetActive(false);
    // Presses may overlap, so labels are counted. Two quick presses bring this to 2; the first
    // label to end lowers it to 1 and the hint stays hidden, and the second lowers it to 0 and the
    // hint returns.
    ++floating_;
    auto& tweens = GetScene().Tweens();
    // The label waits for 1, then climbs 2 world units while its alpha runs to 0; Join makes the
    // fade share the time of the move.
    tweens.MakeChain()
        .AppendInterval(kFloatHold)
        .Append(tweens.MoveWorldY(label, label.WorldPosition().y + kFloatRise, kFloatSeconds))
        .Join(tweens.Fade(*group, 0, kFloatSeconds))
        .AppendCallback([handle = label.GetHandle(), panel = GetHandle<WithdrawalPanel>()] {
            // Label and panel are looked up again through handles, since either may have been
            // destroyed while the chain ran.
            if (auto* node = handle.Get()) node->Destroy();
            auto* self = panel.Get();
            // The decrement stands before the hint's null test, so the count stays right even
            // without a hint.
            if (self && --self->floating_ == 0 && self->yuEBuZhu) self->yuEBuZhu->SetActive(true);
        });
}

// --- template

namespace {

TiXianToggle& BuildTierToggle(tk::Node& parent, int index, tk::Vec2 pos, tk::ToggleGroup& group) {
    auto& bg = ui::Image(parent, "TiXianToggle" + std::to_string(index), "ui/panel_dark", pos, {190, 150});
    bg.color = tk::Color::Rgb(120, 40, 40);
    bg.raycastTarget = true;  // the card is what a finger presses to choose the tier
    tk::Node& node = bg.GetNode();
    auto& toggle = node.AddComponent<TiXianToggle>();
    toggle.id = index;
    toggle.toggleBG_Img = &bg;
    toggle.thistoggle = &node.AddComponent<tk::Toggle>();
    toggle.thistoggle->SetGroup(&group);
    toggle.chack_Img = &ui::Image(node, "chack_Img", "ui/toggle_off", {60, -50}, {64, 34});
    // The mark lets presses through to the card beneath it.
    toggle.chack_Img->raycastTarget = false;
    // Left empty here; WithdrawalPanel::Start writes the amount through its txt array.
    toggle.yuan = &ui::Label(node, "yuan", "", {0, 10}, 48, tk::Color::White(), {180, 70});
    toggle.yuan->bold = true;
    toggle.coin = &ui::Label(node, "coin", "", {-20, -48}, 24, kCream, {140, 36});
    toggle.give = &ui::Label(node, "give", "", {0, 56}, 24, kCream, {180, 36});
    toggle.thistoggle->AddListener([chack = toggle.chack_Img](bool on) { chack->sprite = on ? "ui/toggle_on" : "ui/toggle_off"; });
    return toggle;
}

tk::Node& BuildTiXianReward(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, "TiXianReward", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    auto& popup = root.AddComponent<TiXianReward>();
    ui::Dimmer(root);
    auto& bodyImage = ui::Image(root, "body", "ui/panel", {0, 80}, {720, 640});
    popup.body = &bodyImage.GetNode();
    ui::Image(*popup.body, "glow", "ui/glow", {0, 60}, {380, 380});
    popup.rewardImg = &ui::Image(*popup.body, "rewardImg", "", {0, 60}, {220, 220});
    popup.rewardBtn = &ui::Button(*popup.body, "RewardBtnClick", "ui/button_yellow", {0, -220}, {380, 120}, "收下", 50);
    // Hidden once it is fully built; ShowRewardPanel switches it on.
    root.SetActive(false);
    return root;
}

}  // namespace

tk::Node& BuildWithdrawalPanel(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, "WithdrawalPanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    // Added before the widgets so that each one can be stored in its fields as it is made.
    auto& panel = root.AddComponent<WithdrawalPanel>();
    ui::Dimmer(root);
    auto& bodyImage = ui::Image(root, "body", "ui/panel", {0, 60}, {900, 1240});
    tk::Node& body = bodyImage.GetNode();
    panel.body = &body;
    panel.origin = &ui::Empty(body, "origin", {0, -250}, {400, 80});
    ui::Image(body, "banner", "ui/banner", {0, 560}, {720, 180});
    ui::Outlined(ui::Label(body, "title", "微信提现", {0, 570}, 72, kCream, {560, 100}), kOutline, 5).bold = true;
    panel.close = &ui::Button(body, "close", "ui/close", {400, 580}, {96, 96});

    ui::Label(body, "yuETitle", "我的红包余额", {0, 390}, 40, kBrown, {600, 60});
    panel.YuE = &ui::Outlined(ui::Label(body, "YuE", "0.00元", {0, 300}, 88, tk::Color::Rgb(240, 70, 50), {700, 110}),
                              tk::Color::White(), 3);
    FollowBalance(*panel.YuE, 2);
    panel.YuE->bold = true;

    // All four tiers share this group, which makes the choice exclusive.
    auto& group = body.AddComponent<tk::ToggleGroup>();
    auto& manager = body.AddComponent<TiXianToggleManager>();
    for (int i = 0; i < 4; ++i) {
        // Centres fall at x = -315, -105, 105 and 315. Cards 190 wide at a step of 210 leave gaps
        // of 20.
        TiXianToggle& toggle = BuildTierToggle(body, i, {-315.0f + 210.0f * static_cast<float>(i), 110}, group);
        manager.toggles.push_back(&toggle);
        // The tier's label is shared: the toggle greys it and the panel writes its amount.
        panel.txt[static_cast<std::size_t>(i)] = toggle.yuan;
        toggle.yuan->GetNode().SetName("txt" + std::to_string(i + 1));
    }
    // Done after the tier's listener is attached, so that its mark changes with it.
    if (manager.toggles[0]->thistoggle) manager.toggles[0]->thistoggle->SetIsOn(true);

    panel.TX = &ui::Button(body, "TX", "Image/txtrue", {0, -130}, {560, 140}, "立即提现", 56);
    panel.yuEBuZhu = &ui::Label(body, "yuEBuZhu", "满足金额后可提现至微信零钱", {0, -250}, 34, kBrown, {760, 60}).GetNode();

    auto& agreement = ui::Image(body, "gxToggle", "", {0, -380}, {640, 70}, tk::Color{1, 1, 1, 0});
    agreement.raycastTarget = true;  // the whole line takes the press, as its mark and words show
    panel.gxToggle = &agreement.GetNode().AddComponent<tk::Toggle>();
    panel.gxToggle->SetIsOnWithoutNotify(true);
    panel.gxMark = &ui::Image(agreement.GetNode(), "mark", "ui/toggle_on", {-260, 0}, {90, 48});
    panel.gxMark->raycastTarget = false;
    ui::Label(agreement.GetNode(), "Text", "我已阅读并同意《用户协议》", {50, 0}, 32, kBrown, {520, 60});

    // Called once per press with the parent to build under, so every floating label is a separate
    // node that can be destroyed alone.
    panel.yuE = [](tk::Node& under) -> tk::Node& {
        auto& label = ui::Outlined(ui::Label(under, "yuE", "余额不足", {0, 0}, 56, tk::Color::Rgb(255, 80, 60), {500, 80}),
                                   tk::Color::White(), 3);
        label.bold = true;
        return label.GetNode();
    };
    BuildTiXianReward(root);
    return root;
}

}  // namespace gp
