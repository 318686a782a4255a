// The local balance (T.playerYuE, stored under "playerYuE"): the one way it changes and the
// one place the game screen shows it.
//
// Credit is the only code that changes the balance. It reads a balance that is not a number
// as 0, pays nothing while the balance is at or above the source's cap, takes a negative or
// non-finite amount as 0, and stores the new balance at once. A caller that also stores what
// says the payment was made (a claim mark, a counter, a day stamp) opens a plat::PrefBatch
// around both: Credit's own batch joins it, so a kill keeps both or neither. A source with a
// bonus code reports the payment (T.ReportBonus) and the game screen's balance is refreshed
// as the source asks. A red packet's amount also counts for the novice counters, in the same
// batch.
//
// BalanceDisplay sits on the game view's object with the balance label; without a game
// screen nothing is shown and the payment still counts.
#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "app/Instance.h"
#include "toolkit/Components.h"
#include "toolkit/Sequence.h"
#include "toolkit/Tween.h"

namespace gp {

class BalanceDisplay : public tk::Component {
public:
    static inline InstanceOf<BalanceDisplay> Instance;

    tk::Text* text = nullptr;  // "12.34元"

    // The balance as it is now (a count-up running ends on it by itself).
    void Show();
    // Writes `yuan` by the one rule of every balance display (app/BalanceLabel.h).
    void Write(float yuan);
    // Counts the label up from `startValue` to `endValue` over `time` seconds with `count`
    // coin sounds.
    void CountUp(float startValue, float endValue, float time, int count);

protected:
    void Awake() override;

private:
    tk::Sequence CoinSounds(int count);

    tk::Tween countUp_;
};

// How the game screen follows a payment.
enum class BalanceShow {
    CountUp,  // counts up over 2 s with 15 coin sounds
    Now,      // shows the new balance at once
    Later,    // the caller shows it when its own animation lands
};

struct CreditSource {
    std::string_view name;  // in the log: "tap red packet", "dividend", …
    // A balance at or above the cap takes nothing.
    float cap = std::numeric_limits<float>::infinity();
    BalanceShow show = BalanceShow::CountUp;
    // The bonus report's source code ("3" … "8"); empty: the payment reports nothing.
    std::string_view bonus;
    // The amount the bonus report names, when it is not the credited one (the doubled
    // red packet reports both halves); below 0: the credited amount.
    float reported = -1;
    // A red packet: the amount also counts as red-packet money collected (the novice
    // counters), stored with the balance.
    bool redPacket = false;
};

struct Credited {
    bool paid = false;  // false: the cap refused it, nothing changed
    float startValue = 0;
    float endValue = 0;
};

Credited Credit(float amount, const CreditSource& source);

}  // namespace gp
