/*
 * Counts draw prizes on two bars and keeps a two-line ticker moving. On either bar, Store adds the
 * gain to the figure and the fill and writes both, while AddValues works out the same gain again
 * just to redraw and to play the flight. AddValues therefore has to follow a Store with the same
 * prize, or it announces a gain that was never counted. Both bars share Fly and ReadFigure. The
 * ticker's lines trade places by swapping their targets after each move.
 */
#include "prizes/PrizeBars.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/PanelLoader.h"
#include "app/Toast.h"
#include "platform/core/Format.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Random.h"
#include "prizes/PrizeRules.h"
#include "toolkit/Tween.h"

namespace gp {

namespace {
constexpr float kGrowSeconds = 1;
constexpr float kFlySeconds = 1;

// A stored bar figure: a finite number of 0 or more, else 0.
float ReadFigure(plat::NamedPrefKey<float> key, const std::string& object) {
    const float value = plat::Get(Svc().prefs, key, object, 0);
    // NaN is not below 0, so it needs the finite test; once let in, it would spoil each later sum.
    if (!std::isfinite(value) || value < 0) {
        spdlog::warn("prize bar: stored {} = {} is no progress; read as 0", key.For(object), value);
        return 0;
    }
    return value;
}

// Shows the gain, grows the icon from nothing in 1 s, moves it to its parent's origin in another,
// then hides everything. A null icon means no flight.
void Fly(tk::Node* ui, tk::Node* icon, tk::Text* gain) {
    if (ui) ui->SetActive(true);
    if (gain) gain->GetNode().SetActive(true);
    if (!icon) return;
    auto& tweens = icon->GetScene().Tweens();
    tweens.KillTweensOf(*icon);
    const tk::Vec3 start = icon->localPosition;
    icon->localScale = {0, 0, 0};
    auto chain = tweens.MakeChain();
    chain.Append(tweens.Scale(*icon, 1, kGrowSeconds).SetEase(tk::Ease::Linear));
    chain.Append(tweens.MoveLocal(*icon, {0, 0, 0}, kFlySeconds));
    // The nodes may be gone by the time the chain ends, so it holds handles and tests each one.
    chain.OnComplete([icon = icon->GetHandle(), ui = ui ? ui->GetHandle() : tk::Handle<tk::Node>{},
                      gain = gain ? gain->GetNode().GetHandle() : tk::Handle<tk::Node>{}, start] {
        if (tk::Node* n = icon.Get()) {
            n->localScale = {0, 0, 0};
            // Put back because the next flight starts from wherever the icon stands.
            n->localPosition = start;
        }
        if (tk::Node* n = ui.Get()) n->SetActive(false);
        if (tk::Node* n = gain.Get()) n->SetActive(false);
    });
}
}  // namespace

// --- cash bar

void Prize_HbProgress::Awake() {
    // The fill that one yuan adds: 0.01 for a target of 100. A target of 0 or less gives 0, so the
    // bar never fills.
    increaseValue = target > 0 ? 1 / target : 0;
    // The object's name is part of the storage keys; renaming the node starts the bar from 0.
    const std::string& name = GetNode().Name();
    money = ReadFigure(kBarMoneyKey, name);
    fill = ReadFigure(kBarFillKey, name);
    ShowProgress();
}

void Prize_HbProgress::ShowProgress() {
    if (text_Progress) text_Progress->text = prizes::IsFlosts(plat::text::Fixed(money, 1));
    // Only the picture stops at full. With 120 of 100 collected, fill is 1.2 and goes on counting.
    if (img_Progress) img_Progress->fillAmount = std::min(fill, 1.0f);
}

// Takes the prize's index, not an amount; CashGain turns it into yuan. A gain of 5 with a target
// of 100 adds 5 to money and 0.05 to fill.
void Prize_HbProgress::Store(int value) {
    const float gain = prizes::CashGain(value);
    money += gain;
    fill += increaseValue * gain;
    auto& prefs = Svc().prefs;
    const std::string& name = GetNode().Name();
    plat::Set(prefs, kBarMoneyKey, name, money);
    plat::Set(prefs, kBarFillKey, name, fill);
}

void Prize_HbProgress::AddValues(int value) {
    const float gain = prizes::CashGain(value);
    // Adds nothing despite the method's name: Store has already raised money and fill, and this
    // brings the bar up to them.
    ShowProgress();
    if (gain > 0 && moneyText) moneyText->text = "+" + plat::text::General(gain);
    if (gain > 0) HongBaoCountTween();
}

void Prize_HbProgress::HongBaoCountTween() { Fly(moneyUI, addHongbao, moneyText); }

void Prize_HbProgress::OnTiXianClick() { ShowToast("未达到提现要求"); }

// --- phone bar

void Prize_PhoneProgress::Awake() {
    increaseValue = target > 0 ? 1 / target : 0;
    const std::string& name = GetNode().Name();
    phone = ReadFigure(kBarPhoneKey, name);
    fill = ReadFigure(kBarFillKey, name);
    ShowProgress();
}

void Prize_PhoneProgress::ShowProgress() {
    // The 100 is fixed text and does not follow target.
    if (text_Progress) text_Progress->text = plat::text::General(phone) + "/100";
    if (img_Progress) img_Progress->fillAmount = std::min(fill, 1.0f);
}

// Works as the cash bar's Store, in fragments: a gain of 3 takes phone from 47 to 50 and fill from
// 0.47 to 0.50.
void Prize_PhoneProgress::Store(int value) {
    const float gain = prizes::PhoneGain(value);
    phone += gain;
    fill += increaseValue * gain;
    auto& prefs = Svc().prefs;
    const std::string& name = GetNode().Name();
    plat::Set(prefs, kBarPhoneKey, name, phone);
    plat::Set(prefs, kBarFillKey, name, fill);
}

void Prize_PhoneProgress::AddValues(int value) {
    const float gain = prizes::PhoneGain(value);
    ShowProgress();
    if (gain > 0 && phoneText) phoneText->text = "X" + plat::text::General(gain);
    if (gain > 0) HongBaoCountTween();
}

void Prize_PhoneProgress::HongBaoCountTween() { Fly(phoneUI, addPhone, phoneText); }

void Prize_PhoneProgress::OnAddressClick() {
    // Tests the count itself, not fill, whose added hundredths carry rounding. Opening the form
    // takes no fragments away.
    if (phone < target) {
        ShowToast("请先集齐手机碎片");
        return;
    }
    auto* panels = GamePanels::Instance.Get();
    if (!panels) return;
    // The address form of the wallet: an existing one is shown again, else it is made.
    tk::Node* beside = panels->GetNode().Parent();
    if (tk::Node* form = beside ? beside->FindDeep("AddressUI") : nullptr) {
        form->SetActive(true);
    } else {
        panels->LoadPanel("AddressUI");
    }
}

// --- ticker

std::string PrizeBanner::RandomID() {
    auto& random = Svc().random;
    const int r = random.Range(0, 100);
    std::string digits;
    for (int k = 0; k < 4; ++k) digits += std::to_string(random.Range(1, 10));
    return "用户id " + digits + (r > 0 ? "****提现100元" : "****获得华为P40 Pro一台");
}

// Each showing begins from the same layout: the first line in view and due to leave, the second
// one line height below, transparent and due to come in.
void PrizeBanner::OnEnable() {
    ++showing_;  // a line's return from an earlier showing is dropped
    target_1 = kLineHeight;
    target_2 = 0;
    for (auto [line, y, alpha] : {std::tuple{contentText, 0.0f, 1.0f}, std::tuple{contentText_2, -kLineHeight, 0.0f}}) {
        if (!line) continue;
        // A move left from an earlier showing would drag the line away from the place set next.
        line->GetScene().Tweens().KillTweensOf(line->GetNode());
        line->GetNode().SetAnchoredPosition({0, y});
        line->color.a = alpha;
        line->text = RandomID();
    }
    StartSequence(Swap());
}

// A swap takes 2 s of the 5, leaving 3 s at rest. Keep kMoveSeconds below kSwapSeconds, or a line
// would be sent off again before it has come back below.
tk::Sequence PrizeBanner::Swap() {
    for (;;) {
        co_await tk::Wait(kSwapSeconds);
        if (contentText) MoveLine(*contentText, target_1);
        if (contentText_2) MoveLine(*contentText_2, target_2);
    }
}

void PrizeBanner::MoveLine(tk::Text& line, float& target) {
    auto& tweens = GetScene().Tweens();
    // Copied because target, a reference to the line's own field, is set to the next destination
    // below.
    const float to = target;
    tweens.MoveAnchored(line.GetNode(), {0, to}, kMoveSeconds).SetEase(tk::Ease::Linear);
    tweens.Fade(line, to > 0 ? 0.0f : 1.0f, kMoveSeconds).SetEase(tk::Ease::Linear);
    if (to > 0) {
        // Leaves at the top; comes back below with a new winner, next to move into view.
        target = 0;
        tweens.Delay(kMoveSeconds).OnComplete([handle = line.GetHandle<tk::Text>(), banner = GetHandle<PrizeBanner>(),
                                               showing = showing_] {
            const auto* self = banner.Get();
            // showing_ was captured by value. If the panel has been shown again since, the numbers
            // differ and the fresh layout is left alone.
            if (!self || self->showing_ != showing) return;
            if (auto* t = handle.Get()) {
                t->GetNode().SetAnchoredPosition({0, -kLineHeight});
                t->text = RandomID();
            }
        });
    } else {
        // This line is now the one in view, so its next move takes it out at the top.
        target = kLineHeight;
    }
}

}  // namespace gp
