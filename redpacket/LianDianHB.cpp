/*
 * Counts taps on an entry button, pays into the balance when a cycle completes and offers a second
 * payment in a popup. OnClickBtn passes the counters, the balance, a random draw and the amounts
 * to clockrules::Tap, then applies the result to the animation, progress bar, popup and store.
 * Both payments go through HBFlay, which credits first and then starts Flight for the icons and
 * the balance display. Start must run before taps count properly, since it loads the amounts,
 * connects the button and begins the day check.
 */
#include "redpacket/LianDianHB.h"

#include <spdlog/spdlog.h>

#include "app/Balance.h"
#include "app/EntryDock.h"
#include "app/Game.h"
#include "app/ObjectPool.h"
#include "app/PanelParts.h"
#include "app/StarMainMenuView.h"
#include "app/T.h"
#include "app/Toast.h"
#include "app/UiBuild.h"
#include "bridge/MirvoUtility.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
constexpr const char* kCoinBurstName = "LianDianCoin";
constexpr int kPreloadedBursts = 10;
constexpr float kBurstLife = 2;
constexpr float kSquashDown = 0.15f;
constexpr float kSquashUp = 0.05f;
constexpr float kSquashHeight = 0.6f;

// Four decimals, because these amounts are fractions of a cent: 0.003 reads "0.0030", where two
// decimals would show nothing but zeros.
std::string Yuan(float amount) { return plat::text::Fixed(amount, 4); }
}  // namespace

// --- the second red packet

void LianDianRewardView::Awake() {
    if (btn) btn->AddListener([this] { OnclickVoid(); });
    // Closing only hides the view; no credit is made on this path.
    if (closeBtn) closeBtn->AddListener([this] {
        T.ButtonSound();
        Hide();
    });
}

void LianDianRewardView::Show(float amount) {
    reward = amount;
    if (txt) txt->text = "恭喜获得" + Yuan(amount) + "元红包";
    GetNode().SetActive(true);
}

void LianDianRewardView::Hide() { GetNode().SetActive(false); }

void LianDianRewardView::OnclickVoid() {
    T.ButtonSound();
    // The flight is started on the LianDianHB component and not on this view, which is hidden a
    // moment later. Without a button, the icons start from the view's own position.
    if (auto* tap = LianDianHB::Instance.Get()) {
        tap->HBFlay(tap->reward_2, btn ? btn->GetNode().WorldPosition() : GetNode().WorldPosition());
    }
    T.Report("c_redpack2_get");
    Hide();
}

// --- the tap red packet

void LianDianHB::Awake() { Instance = GetHandle<LianDianHB>(); }

void LianDianHB::Start() {
    // Without a document the four amounts stay at the TapConfig defaults given in the class.
    if (auto* menu = StarMainMenuView::Instance.Get(); menu && !menu->meiRiFenHongDate.empty()) LoadJson();
    if (JinDu_Img) JinDu_Img->fillAmount = 0;
    if (onclik_btn) onclik_btn->AddListener([this] { OnClickBtn(); });
    if (auto* pool = ObjectPool::me.Get(); pool && coinBurst) pool->Preload(coinBurst, kCoinBurstName, kPreloadedBursts);
    StartSequence(JudgeNowDay());
}

tk::Sequence LianDianHB::JudgeNowDay() {
    // The stored count is read before the wait, so the daily limit already applies while the time
    // service is being asked. A negative stored value is raised to 0.
    auto& prefs = Svc().prefs;
    // Taps before the time service answers count against the stored day.
    rewardHbCounts = std::max(0, plat::Get(prefs, kRewardHbCounts, 0));
    // Starts false, so the count is kept unless the time service reports a new day. The variable
    // lives in the coroutine's frame and stays valid across the wait.
    bool newDay = false;
    co_await MirvoUtility::GetServerTime(kLianDianServerName, newDay);
    // The field and the store are reset together; with the field alone, the next start would read
    // yesterday's count again. Cycles finished during the wait are wiped too.
    if (newDay) {
        rewardHbCounts = 0;
        plat::Set(prefs, kRewardHbCounts, 0);
    }
}

void LianDianHB::LoadJson() {
    auto* menu = StarMainMenuView::Instance.Get();
    if (!menu || menu->meiRiFenHongDate.empty()) return;
    roots = menu->meiRiFenHongDate;
    // The present amounts go in as the base, so a member the document leaves out keeps the value
    // it had.
    const clockrules::TapConfig config = clockrules::ApplyClickRedPack(roots, Config());
    reward_1 = config.reward_1;
    reward_2 = config.reward_2;
    limittimes = config.limittimes;
    chance = config.chance;
}

// The values are given by position, so their order has to follow the members of TapConfig.
clockrules::TapConfig LianDianHB::Config() const { return {reward_1, reward_2, limittimes, chance}; }

// Handles one tap. The decisions are all made by clockrules::Tap; this method shows the outcome
// and copies the next counters back, so a change to the paying rules does not belong here.
void LianDianHB::OnClickBtn() {
    const clockrules::TapState state{onclickNum, isRewardViewShow, rewardHbCounts};
    // The upper bound is excluded, so the draw is a whole number from 1 to 10.
    const int draw = Svc().random.Range(1, 11);
    const clockrules::TapResult tap = clockrules::Tap(state, T.playerYuE, draw, Config());
    // A refused tap returns before the counters, the animation or the sound are touched.
    if (tap.refused) {
        ShowToast("今日连点次数太多，明天再来试试吧");
        return;
    }
    auto& tweens = GetScene().Tweens();
    if (liandianHB_Img) {
        tk::Node& image = liandianHB_Img->GetNode();
        // Quick taps overlap the running squash. Ending it and restoring full scale keeps the next
        // one from starting at a half-pressed height.
        tweens.KillTweensOf(image);
        image.localScale = {1, 1, 1};
        // Presses the icon to 0.6 of its height in 0.15 s and back in 0.05 s, so the burst comes
        // about 0.2 s after the tap.
        tweens.MakeChain()
            .Append(tweens.Scale(image, tk::Vec3{1, kSquashHeight, 1}, kSquashDown))
            .Append(tweens.Scale(image, tk::Vec3{1, 1, 1}, kSquashUp))
            .AppendCallback([handle = GetHandle<LianDianHB>()] {
                if (auto* self = handle.Get()) self->Burst();
            });
    }
    onclickNum = tap.next.onclickNum;
    isRewardViewShow = tap.next.isRewardViewShow;
    // Uses the number of this tap and not the next counter, which may already belong to a new
    // cycle. Tap 3 of 8 fills 0.375 of the bar; without the cast, integer division would give 0.
    if (JinDu_Img) JinDu_Img->fillAmount = static_cast<float>(tap.tapNumber) / clockrules::kTapsPerCycle;
    T.PlaySound("Liandian/" + std::to_string(tap.tapNumber));
    // This only offers the second amount; it is credited when the popup's own button is pressed.
    if (tap.showSecond && rewardView) rewardView->Show(reward_2);
    if (!tap.cycleDone) return;

    // From here on the cycle is complete. The bar that was just filled is emptied again for the
    // next cycle.
    if (JinDu_Img) JinDu_Img->fillAmount = 0;
    Burst();
    {
        // The batch spans both the cycle count and the credit made inside HBFlay, so the payment
        // and the count that limits it are written together. The block ends the batch before the
        // report is sent.
        plat::PrefBatch batch(Svc().prefs);
        rewardHbCounts = tap.next.rewardHbCounts;
        plat::Set(Svc().prefs, kRewardHbCounts, rewardHbCounts);
        HBFlay(tap.pay, GetNode().WorldPosition());
    }
    T.Report("c_redpack1_get");
}

void LianDianHB::Burst() {
    auto* pool = ObjectPool::me.Get();
    if (!pool || !coinBurst || !liziOrigin) return;
    // The burst is placed beside the entry and not under it, so the squash of the entry's node
    // does not deform the particles.
    tk::Node* parent = GetNode().Parent();
    if (!parent) return;
    if (tk::Node* burst = pool->GetObject(coinBurst, kCoinBurstName, *parent, liziOrigin->WorldPosition(), 0, {0, 0, -2})) {
        if (auto* particles = burst->GetComponentInChildren<tk::ParticleSystem>()) particles->Play();
        // The node goes back to the pool with a life of 2, well beyond the 0.6 the particles last.
        pool->PutObject(*burst, kBurstLife);
    }
}

void LianDianHB::AddYuE(float value) {
    Credit(value, {.name = "tap red packet", .cap = clockrules::kBalanceCap, .show = BalanceShow::Now, .redPacket = true});
}

void LianDianHB::HBFlay(float value, tk::Vec3 pos) {
    // The balance shows when the icons have flown.
    Credit(value, {.name = "tap red packet", .cap = clockrules::kBalanceCap, .show = BalanceShow::Later, .redPacket = true});
    StartSequence(Flight(pos));
}

void LianDianHB::UseCoinFlay(float value, tk::Vec3 pos) { HBFlay(value, pos); }

// Sends the icons off one by one, then shows the balance that HBFlay has already credited. Five
// waits of 0.1 s put the display at 0.5 s, when the first icon lands; the last one leaves at 0.4 s
// and lands at 0.9 s.
tk::Sequence LianDianHB::Flight(tk::Vec3 pos) {
    tk::Node* parent = GetNode().Parent();
    if (hbIcon && parent && targetPos) {
        auto& tweens = GetScene().Tweens();
        const tk::Vec3 target = targetPos->WorldPosition();
        for (int i = 0; i < kIconsPerFlight; ++i) {
            tk::Node& icon = GetScene().Instantiate(hbIcon, *parent);
            icon.localScale = {1, 1, 1};
            icon.SetWorldPosition(pos);
            // Each icon removes itself on landing, through a handle in case it was destroyed
            // before then.
            tweens.MoveWorld(icon, target, kIconFlight).OnComplete([handle = icon.GetHandle()] {
                if (auto* n = handle.Get()) n->Destroy();
            });
            co_await tk::Wait(kIconEvery);
        }
    } else {
        // With no icon, parent or target, the same total wait is kept, so the balance changes at
        // the same moment as with icons.
        co_await tk::Wait(kIconEvery * kIconsPerFlight);
    }
    if (auto* display = BalanceDisplay::Instance.Get()) display->Show();
}

// --- template

namespace {
const tk::Color kGold = tk::Color::Rgb(255, 226, 120);
const tk::Color kDeepRed = tk::Color::Rgb(150, 30, 40);

tk::Node& BuildFlyingIcon(tk::Node& parent) {
    auto& image = ui::Image(parent, "hbIcon", "ui/redpacket", {0, 0}, {52, 66});
    // The icons cross the game screen, so they must not catch taps meant for what lies under them.
    image.raycastTarget = false;
    return image.GetNode();
}

tk::Node& BuildCoinBurst(tk::Node& parent) {
    tk::Node& node = ui::Empty(parent, "coinBurst", {0, 0}, {200, 200});
    auto& particles = node.AddComponent<tk::ParticleSystem>();
    particles.color = tk::Color::Rgb(255, 214, 90);
    particles.duration = 0.6f;
    return node;
}

LianDianRewardView& BuildRewardView(tk::Node& gameView) {
    tk::Node& root = ui::Empty(gameView, "LianDianRewardView", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    auto& view = root.AddComponent<LianDianRewardView>();
    ui::Dimmer(root, 0.45f);
    auto& cardImage = ui::Image(root, "panel", "ui/panel", {0, 100}, {640, 620});
    cardImage.raycastTarget = true;
    tk::Node& card = cardImage.GetNode();
    ui::Image(card, "banner", "ui/banner", {0, 250}, {580, 150});
    ui::Outlined(ui::Label(card, "title", "意外惊喜", {0, 258}, 60, kGold, {480, 90}), kDeepRed, 5).bold = true;
    ui::Image(card, "glow", "ui/glow", {0, 40}, {340, 340}).raycastTarget = false;
    ui::Image(card, "packet", "ui/redpacket", {0, 50}, {150, 188});
    view.txt = &ui::Label(card, "txt", "", {0, -110}, 40, tk::Color::Rgb(110, 60, 30), {580, 70});
    view.btn = &ui::Button(card, "btn", "ui/button_red", {0, -220}, {380, 120}, "开心收下", 46);
    view.closeBtn = &ui::Button(card, "closeBtn", "ui/close", {280, 250}, {76, 76});
    root.SetActive(false);
    return view;
}
}  // namespace

void BuildLianDianHB(tk::Node& gameView) {
    tk::Button& button = AddEntry(gameView, kLianDianSlot, "LianDianHB", "ui/redpacket_tap", "连点红包");
    tk::Node& node = button.GetNode();
    auto& tap = node.AddComponent<LianDianHB>();
    tap.onclik_btn = &button;
    tap.liandianHB_Img = node.GetComponent<tk::Image>();
    const tk::Vec2 size = EntryIconSize(kLianDianSlot);
    auto& bar = ui::Image(node, "JinDuBg", "ui/bar_bg", {0, size.y / 2 + 4}, {size.x, 14});
    bar.raycastTarget = false;
    tap.JinDu_Img = &ui::Image(bar.GetNode(), "JinDu_Img", "ui/bar_fill", {0, 0}, {size.x, 14});
    tap.JinDu_Img->fillMethod = tk::FillMethod::Horizontal;
    tap.JinDu_Img->raycastTarget = false;
    // Relies on AddEntry having given the entry a child named "Text" that carries a tk::Text.
    tap.text = node.Find("Text")->GetComponent<tk::Text>();
    tap.liziOrigin = &ui::Empty(node, "liziOrigin", {0, 0}, {10, 10});
    // The two builders are stored as templates: Flight instantiates one icon per launch, and the
    // pool makes its bursts from the other.
    tap.hbIcon = BuildFlyingIcon;
    tap.coinBurst = BuildCoinBurst;
    // Where the icons fly: the balance at the top left.
    tap.targetPos = &ui::Empty(gameView, "targetPos", {-460, 880}, {10, 10});
    tap.rewardView = &BuildRewardView(gameView);
}

}  // namespace gp
