/*
 * Runs one round of falling red packets and pays for it through a rewarded video. OpenRedRain
 * finds or makes the panel and StartHbRain resets its state; the Rain sequence then plays the
 * intro, drops the packets, re-arms the button and asks for the video. The answer arrives in
 * VideoCallback, which on a grant stores the owed packet, opens the paying panel and closes this
 * one. Tapping a packet is only for show: no tap is counted or changes the payment. ClosePanel may
 * come at any point of the sequence, so it finishes what Rain had not reached.
 */
#include "redpacket/RedRainPanel.h"

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/PanelLoader.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/TaskFeed.h"
#include "app/UiBuild.h"
#include "bridge/GameViewHost.h"
#include "platform/core/Random.h"
#include "redpacket/ClockRules.h"
#include "redpacket/GiveHBPanel.h"
#include "redpacket/HbBtn.h"
#include "redpacket/RedPacketOpeners.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
// The host sends the video's outcome to the object of this name.
constexpr const char* kObjectName = "RedRainPanel";
// Matches the particle duration set in BuildRedItem. The packet is destroyed after this time, so a
// longer effect would be cut off.
constexpr float kBurstSeconds = 0.25f;
constexpr float kDropStartY = 1200;
constexpr float kDropEndY = -1300;
constexpr float kStartPictureSeconds = 0.8f;
constexpr float kRearmAfter = 0.5f;
}  // namespace

// --- a falling red packet

void RedItem::Awake() {
    if (auto* button = GetNode().GetComponent<tk::Button>()) button->AddListener([this] { OnClick(); });
}

void RedItem::Fall(float toY, float seconds) {
    tk::Node& node = GetNode();
    tk::Vec3 to = node.localPosition;
    to.y = toY;
    // A tapped packet keeps falling while it bursts and may be destroyed before the tween
    // completes, so the callback checks a handle.
    GetScene().Tweens().MoveLocal(node, to, seconds).SetEase(tk::Ease::Linear).OnComplete([handle = node.GetHandle()] {
        if (auto* n = handle.Get()) n->Destroy();
    });
}

// Acts on the first tap only; tapped_ keeps a second one from starting another Burst on the same
// node.
void RedItem::OnClick() {
    if (tapped_) return;
    tapped_ = true;
    T.PlaySound("pop");
    if (fx) {
        fx->SetActive(true);
        if (auto* burst = fx->GetComponent<tk::ParticleSystem>()) burst->Play();
    }
    // The image sits on the packet's own node with fx as a child, so it is made transparent;
    // deactivating the node would hide the burst too.
    if (image) image->color.a = 0;
    if (auto* button = GetNode().GetComponent<tk::Button>()) button->interactable = false;
    StartSequence(Burst());
}

tk::Sequence RedItem::Burst() {
    co_await tk::Wait(kBurstSeconds);
    GetNode().Destroy();
}

// --- the rain

void RedRainPanel::Awake() {
    Instance = GetHandle<RedRainPanel>();
    RegisterMessage("VideoCallback", [this](const std::string& status) { VideoCallback(status); });
    if (auto* host = GameViewHost::Instance.Get()) {
        // The callback looks the panel up by handle, as it may run after the panel is gone. It
        // claims a pause only while the panel is on screen, and then closes the rain as the close
        // button does.
        host->ClaimPause([handle = GetHandle<RedRainPanel>()] {
            RedRainPanel* panel = handle.Get();
            if (!panel || !panel->GetNode().ActiveInHierarchy()) return false;
            panel->ClosePanel();
            return true;
        });
    }
    // Found by the name BuildRedRainPanel gives it; without it Drop and ClearDrops do nothing.
    drops_ = GetNode().Find("drops");
}

void RedRainPanel::OnEnable() {
    GiveHBPanel::flows.Get().rain = true;
    T.Report("redpack_rain_click");
}

void RedRainPanel::Update(float dt) { gate.Update(dt, *this); }

// Starts clean whatever the last round left. The old sequence has to stop before the fields are
// reset, or two Rain runs would share made_, time and isIns.
void RedRainPanel::StartHbRain() {
    GetNode().SetActive(true);
    StopSequence(rain_);
    ClearDrops();
    made_ = 0;
    rearmed_ = false;
    asked_ = false;
    paid_ = false;
    isIns = false;
    isStart = false;
    time = 0;
    if (obtainTipsPanel) obtainTipsPanel->SetActive(false);
    rain_ = StartSequence(Rain());
}

tk::Sequence RedRainPanel::Rain() {
    auto show = [](tk::Node* node, bool on) {
        if (node) node->SetActive(on);
    };
    show(startImgs, true);
    co_await tk::Wait(kIntroSeconds);
    show(startImgs, false);
    // Indexes 2, 1, 0 hold the pictures 3, 2, 1, and index 3 the start picture. The countdown
    // takes 3 × 1 + 0.8 = 3.8 s.
    for (int i = 2; i >= 0; --i) {
        show(numbers[static_cast<std::size_t>(i)], true);
        co_await tk::Wait(1);
        show(numbers[static_cast<std::size_t>(i)], false);
    }
    show(numbers[3], true);
    co_await tk::Wait(kStartPictureSeconds);
    show(numbers[3], false);

    isStart = true;
    time = 0;
    // Each pass drops first and then waits, so packets start at 0, 0.5, … 4.5 s, ten in all. The
    // tenth wait brings time to exactly 5, as 0.5 adds up without rounding in a float, and ends
    // the loop.
    while (!isIns) {
        Drop();
        co_await tk::Wait(kDropEvery);
        time += kDropEvery;
        if (time >= kRainSeconds) {
            isStart = false;
            isIns = true;
            time = 0;
        }
    }
    // When this wait ends, 5.5 s after the first drop, the packets dropped at 4 and 4.5 s are
    // still falling, as a fall takes 2 s.
    co_await tk::Wait(kRearmAfter);
    Rearm();
    if (obtainTipsPanel) obtainTipsPanel->SetActive(true);
    ShowGG();
}

void RedRainPanel::Drop() {
    if (!obj || !drops_) return;
    auto& random = Svc().random;
    tk::Node& item = GetScene().Instantiate(obj, *drops_);
    item.SetName("RedItem" + std::to_string(made_++));
    item.localPosition = {static_cast<float>(random.Range(-470, 470)), kDropStartY, 0};
    item.rotationZ = static_cast<float>(random.Range(0, 360));
    if (auto* red = item.GetComponent<RedItem>()) red->Fall(kDropEndY, kFallSeconds);
}

// Takes effect once a round, from Rain or from ClosePanel, whichever comes first. Closing the tips
// panel later therefore does not start the button's wait afresh.
void RedRainPanel::Rearm() {
    if (rearmed_) return;
    rearmed_ = true;
    if (auto* button = HbBtn::instance.Get()) {
        button->StartTime(clockrules::kRainRearmSeconds);
    } else {
        spdlog::warn("red-packet rain: no rain button to re-arm");
    }
}

void RedRainPanel::ShowGG() {
    // Set before the gate is pressed, so that an answer coming back at once is not turned away by
    // VideoCallback.
    asked_ = true;
    gate.Press(kObjectName, [this] { TipOpen(); });
}

void RedRainPanel::TipOpen() { FloatTip(tmp, GetNode()); }

// Sorts the answer three ways: an ignored one leaves the panel open, a granted one pays and
// closes, and any other closes without paying.
void RedRainPanel::VideoCallback(const std::string& status) {
    if (!asked_) {
        spdlog::info("red-packet rain: video answer '{}' before the rain asked; ignored", status);
        return;
    }
    const ViewVideoGate::Outcome outcome = gate.OnStatus(status, false);
    if (outcome == ViewVideoGate::Outcome::Ignored) {
        spdlog::info("red-packet rain: video answered '{}': nothing granted", status);
        return;
    }
    if (outcome == ViewVideoGate::Outcome::Granted) {
        AddMeiRiRenWu(2);
        T.SetPerActiveAdView();
        // ClosePanel below reads this and then leaves the rain flag in the flows for the plain
        // panel just opened.
        paid_ = true;
        {
            // The rain ends with its packet owed, in one write.
            auto& prefs = Svc().prefs;
            // The inner block ends this batch before OpenNextPanel, so the packet is stored as
            // owed by the time the paying panel opens.
            plat::PrefBatch batch(prefs);
            OweGiveHB("6");
            plat::Set(prefs, kHbBtnRainOwed, 0);
        }
        OpenNextPanel();
    }
    ClosePanel();
}

void RedRainPanel::OpenNextPanel() { OpenGiveHBPanel(kRainSource); }

void RedRainPanel::ClearDrops() {
    if (!drops_) return;
    for (const auto& child : drops_->Children()) {
        if (!child->Destroyed()) child->Destroy();
    }
}

void RedRainPanel::ClosePanel() {
    StopSequence(rain_);
    isStart = false;
    isIns = true;
    ClearDrops();
    // The button never stays dead, and an unpaid rain leaves no source behind.
    Rearm();
    if (!paid_) GiveHBPanel::flows.Get().rain = false;
    // Cleared on an unpaid close as well: a rain that was closed counts as finished.
    plat::Set(Svc().prefs, kHbBtnRainOwed, 0);
    asked_ = false;
    GetNode().SetActive(false);
}

// The loader runs only when there is no live panel. It may give null or a node without the
// component; both end in the error below and no rain starts.
void OpenRedRain() {
    RedRainPanel* panel = RedRainPanel::Instance.Get();
    if (!panel) {
        tk::Node* made = LoadGamePanel("RedRainPanel");
        panel = made ? made->GetComponent<RedRainPanel>() : nullptr;
    }
    if (!panel) {
        spdlog::error("red-packet rain: the panel could not be made");
        return;
    }
    panel->StartHbRain();
}

// --- template

namespace {
const tk::Color kGold = tk::Color::Rgb(255, 226, 120);
const tk::Color kDeepRed = tk::Color::Rgb(150, 30, 40);

// Serves as the template Drop instantiates for each packet. Only the packet's own image takes
// taps: the glow is wider (220 against 130) and could otherwise catch a tap meant for a neighbour.
tk::Node& BuildRedItem(tk::Node& parent) {
    tk::Node& node = parent.AddChild("RedItem");
    node.size = {130, 165};
    auto& item = node.AddComponent<RedItem>();
    auto& image = node.AddComponent<tk::Image>();
    image.sprite = "ui/redpacket";
    image.raycastTarget = true;
    node.AddComponent<tk::Button>();
    item.image = &image;
    tk::Node& fx = ui::Empty(node, "fx", {0, 0}, {260, 260});
    auto& burst = fx.AddComponent<tk::ParticleSystem>();
    burst.color = tk::Color::Rgb(255, 210, 80);
    burst.duration = 0.25f;
    ui::Image(fx, "glow", "ui/glow", {0, 0}, {220, 220}).raycastTarget = false;
    ui::Image(fx, "coin", "ui/coin", {0, 0}, {90, 90}).raycastTarget = false;
    fx.SetActive(false);
    item.fx = &fx;
    return node;
}

tk::Node& BuildTip(tk::Node& parent) {
    auto& image = ui::Image(parent, "tmp", "ui/toast", {0, -520}, {680, 110});
    ui::Label(image.GetNode(), "Text", "视频还没准备好，请稍后再试", {0, 0}, 42, tk::Color::White(), {640, 90});
    return image.GetNode();
}

tk::Node& Number(tk::Node& parent, const std::string& name, const std::string& text, int fontSize) {
    tk::Node& node = ui::Image(parent, name, "ui/glow", {0, 80}, {520, 520}).GetNode();
    auto& digit = ui::Outlined(ui::Label(node, "Text", text, {0, 0}, fontSize, kGold, {500, 260}), kDeepRed, 8);
    digit.bold = true;
    node.SetActive(false);
    return node;
}
}  // namespace

tk::Node& BuildRedRainPanel(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, kObjectName, {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer + 1);
    auto& panel = root.AddComponent<RedRainPanel>();
    ui::Dimmer(root, 0.7f);

    tk::Node& intro = ui::Empty(root, "startImgs", {0, 160}, {900, 600});
    ui::Image(intro, "glow", "ui/glow", {0, 40}, {640, 640}).raycastTarget = false;
    ui::Image(intro, "packet", "ui/redpacket", {0, 60}, {220, 275});
    ui::Image(intro, "banner", "ui/banner", {0, -150}, {860, 200});
    ui::Outlined(ui::Label(intro, "title", "红包雨来袭", {0, -140}, 84, kGold, {760, 110}), kDeepRed, 6).bold = true;
    ui::Outlined(ui::Label(intro, "hint", "点击掉落的红包，结束后看视频领取奖励", {0, -290}, 40, tk::Color::White(), {860, 70}),
                 kDeepRed, 3);
    intro.SetActive(false);
    panel.startImgs = &intro;

    // Rain relies on this order: digit n at index n - 1, the start picture at 3.
    panel.numbers = {&Number(root, "number1", "1", 260), &Number(root, "number2", "2", 260),
                     &Number(root, "number3", "3", 260), &Number(root, "numberStart", "开始!", 150)};

    ui::Empty(root, "drops", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    panel.obj = BuildRedItem;

    auto& tipsImage = ui::Image(root, "obtainTipsPanel", "ui/panel", {0, 120}, {800, 720});
    tipsImage.raycastTarget = true;
    tk::Node& tips = tipsImage.GetNode();
    ui::Image(tips, "banner", "ui/banner", {0, 300}, {700, 170});
    ui::Outlined(ui::Label(tips, "title", "红包雨结束啦", {0, 310}, 64, kGold, {620, 100}), kDeepRed, 5).bold = true;
    ui::Image(tips, "glow", "ui/glow", {0, 60}, {380, 380}).raycastTarget = false;
    ui::Image(tips, "packet", "ui/redpacket", {0, 70}, {170, 212});
    ui::Label(tips, "txt", "观看视频即可领取一个红包", {0, -120}, 42, tk::Color::Rgb(110, 60, 30), {720, 70});
    auto& claim = ui::Button(tips, "ShowGG", "ui/button_green", {0, -250}, {440, 130});
    ui::Image(claim.GetNode(), "video", "icon/video", {-130, 4}, {70, 70});
    ui::Outlined(ui::Label(claim.GetNode(), "Text", "看视频领取", {40, 4}, 46, tk::Color::White(), {300, 90}),
                 tk::Color::Rgb(20, 100, 40), 3);
    claim.AddListener([&panel] {
        T.ButtonSound();
        panel.ShowGG();
    });
    auto& close = ui::Button(tips, "closeBtn", "ui/close", {350, 310}, {84, 84});
    close.AddListener([&panel] {
        T.ButtonSound();
        panel.ClosePanel();
    });
    tips.SetActive(false);
    panel.obtainTipsPanel = &tips;
    panel.tmp = BuildTip;
    return root;
}

}  // namespace gp
