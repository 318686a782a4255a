/*
 * Pays money into T.playerYuE and lets the label on the game screen follow. Credit works out the
 * new balance, writes it to T and to the preferences, reports it, and touches the display last, so
 * a missing display changes nothing about the payment. BalanceDisplay writes the balance at once
 * or runs a tween whose text is worked out from T.playerYuE in each step; the label is not a
 * source of the number.
 */
#include "app/Balance.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "app/AppKeys.h"
#include "app/BalanceLabel.h"
#include "app/Game.h"
#include "app/NoviceBenefitsEnter.h"
#include "app/T.h"
#include "platform/core/Format.h"
#include "platform/core/PrefStore.h"
#include "toolkit/Scene.h"
#include "toolkit/Tween.h"

namespace gp {

namespace {
// The sounds take 15 × 0.13 = 1.95 s and so fit the 2 s count-up; change the three values
// together.
constexpr float kCountUpSeconds = 2;
constexpr int kCoinSounds = 15;
constexpr float kCoinSoundEvery = 0.13f;

// A NaN fails every comparison, so it would slip past the cap test in Credit and turn each later
// sum into NaN too.
float ReadableBalance(float balance) {
    if (std::isfinite(balance)) return balance;
    spdlog::warn("balance is not a number ({}); read as 0", balance);
    return 0;
}
}  // namespace

void BalanceDisplay::Awake() { Instance = GetHandle<BalanceDisplay>(); }

void BalanceDisplay::Show() {
    // A count-up running ends on the balance itself.
    if (!countUp_) Write(T.playerYuE);
}

void BalanceDisplay::Write(float yuan) {
    if (text) text->text = BalanceText(yuan) + "元";
}

void BalanceDisplay::CountUp(float startValue, float endValue, float time, int count) {
    countUp_.Kill();
    // Each step shows the balance as it is now less what is still to count up, so money paid
    // meanwhile (a second of the dividend, another red packet) is never lost from the text,
    // and the count ends on the stored balance itself.
    countUp_ = GetScene()
                   .Tweens()
                   .Value(startValue, endValue, time,
                          [self = GetHandle<BalanceDisplay>(), endValue](float v) {
                              // Counting from 10 to 12, the label reads 11 at v = 11; if 0.5 was
                              // paid meanwhile, T.playerYuE is 12.5 and the label reads 11 + 0.5 =
                              // 11.5.
                              if (auto* d = self.Get()) d->Write(v + (T.playerYuE - endValue));
                          })
                   .SetEase(tk::Ease::Linear)
                   .OnComplete([self = GetHandle<BalanceDisplay>()] {
                       if (auto* d = self.Get()) d->Write(T.playerYuE);
                   });
    StartSequence(CoinSounds(count));
}

tk::Sequence BalanceDisplay::CoinSounds(int count) {
    for (int i = 0; i < count; ++i) {
        T.PlaySound("coin");
        co_await tk::Wait(kCoinSoundEvery);
    }
}

Credited Credit(float amount, const CreditSource& source) {
    Credited result;
    result.startValue = ReadableBalance(T.playerYuE);
    result.endValue = result.startValue;
    BalanceDisplay* display = BalanceDisplay::Instance.Get();
    // The cap is compared with the balance before the payment, so one payment may end above it:
    // cap 100, balance 99.9 and amount 0.3 give 100.2.
    if (result.startValue >= source.cap) {
        spdlog::info("{}: balance {} at its cap {}; nothing paid", source.name, result.startValue, source.cap);
        if (display && source.show == BalanceShow::Now) display->Show();
        return result;
    }
    const float yuan = std::isfinite(amount) ? std::max(0.0f, amount) : 0.0f;
    result.paid = true;
    result.endValue = result.startValue + yuan;
    // T must hold the new balance before the display is called below: Show and the count-up's
    // steps read it from there.
    T.playerYuE = result.endValue;
    {
        auto& prefs = Svc().prefs;
        plat::PrefBatch batch(prefs);
        plat::Set(prefs, kPlayerYuE, T.playerYuE);
        if (source.redPacket) NoviceCounters::AddMoneyHb(prefs, yuan);
    }
    if (!source.bonus.empty()) {
        T.ReportBonus(std::string(source.bonus), plat::text::General(source.reported >= 0 ? source.reported : amount),
                      std::to_string(T.level), "0");
    }
    if (display) {
        switch (source.show) {
            case BalanceShow::CountUp: display->CountUp(result.startValue, result.endValue, kCountUpSeconds, kCoinSounds); break;
            case BalanceShow::Now: display->Show(); break;
            case BalanceShow::Later: break;
        }
    }
    return result;
}

}  // namespace gp
