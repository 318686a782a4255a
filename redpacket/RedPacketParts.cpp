#include "redpacket/RedPacketParts.h"

#include "app/UiBuild.h"

#include "app/Game.h"
#include "app/T.h"
#include "board/StarGameMainView.h"
#include "platform/core/Format.h"
#include "redpacket/HBAmount.h"
#include "toolkit/Scene.h"

namespace gp {

namespace {
constexpr float kCountUpSeconds = 2;
constexpr int kCoinSounds = 15;
constexpr float kCloseFade = 1;
}  // namespace

YuEChange PayYuE(float yuan) {
    YuEChange change;
    change.startValue = SafeBalance(T.playerYuE);
    change.endValue = change.startValue + std::max(0.0f, yuan);
    T.playerYuE = change.endValue;
    {
        plat::PrefBatch batch(Svc().prefs);
        plat::Set(Svc().prefs, kPlayerYuE, T.playerYuE);
    }
    if (auto* view = StarGameMainView::Instance.Get()) {
        view->RefreshYuE(change.startValue, change.endValue, kCountUpSeconds, kCoinSounds);
    }
    return change;
}

void ReportHBBonus(const std::string& source, float yuan) {
    T.ReportBonus(source, plat::text::General(yuan), std::to_string(T.level), "0");
}

tk::Sequence LoadDJS(CloseCountdown c) {
    tk::CanvasGroup* fade = nullptr;
    if (c.closeBtn) {
        tk::Node& close = c.closeBtn->GetNode();
        fade = close.GetComponent<tk::CanvasGroup>();
        if (!fade) fade = &close.AddComponent<tk::CanvasGroup>();
        fade->alpha = 0;
        close.SetActive(false);
    }
    if (c.DJS) c.DJS->GetNode().SetActive(true);
    for (int digit = 3; digit >= 1; --digit) {
        if (c.DJS) c.DJS->sprite = c.DJSImg[static_cast<std::size_t>(digit - 1)];
        if (c.digit) c.digit->text = std::to_string(digit);
        co_await tk::Wait(1);
    }
    if (c.DJS) c.DJS->GetNode().SetActive(false);
    if (c.closeBtn) {
        tk::Node& close = c.closeBtn->GetNode();
        close.SetActive(true);
        if (fade) close.GetScene().Tweens().Fade(*fade, 1, kCloseFade);
    }
}

CoinRow AddCoinRow(tk::Node& body, const std::string& name, const std::string& label, float y) {
    const tk::Color text = tk::Color::Rgb(110, 60, 30);
    tk::Node& row = ui::Empty(body, name, {0, y}, {700, 150});
    ui::Label(row, "label", label, {-230, 30}, 40, text, {220, 60});
    ui::Image(row, "coin", "ui/coin", {-60, 30}, {56, 56});
    CoinRow r{&row, nullptr, nullptr, nullptr};
    r.coins = &ui::Label(row, "coins", "0", {50, 30}, 44, text, {160, 60});
    r.money = &ui::Outlined(ui::Label(row, "money", "+0.00", {230, 30}, 52, tk::Color::Rgb(220, 40, 40), {220, 70}),
                            tk::Color::White(), 2);
    r.balance = &ui::Label(row, "balance", "", {0, -35}, 34, text, {640, 50});
    return r;
}

}  // namespace gp
