// Pieces the red-packet views share: paying into the local balance, the bonus report, the
// 3-2-1 countdown before a close button shows, and the reward panels' coin rows.
#pragma once

#include <array>
#include <string>

#include "platform/core/PrefStore.h"
#include "toolkit/Components.h"
#include "toolkit/Sequence.h"

namespace gp {

inline constexpr plat::PrefKey<float> kPlayerYuE{"playerYuE"};

// The balance before and after a payment.
struct YuEChange {
    float startValue = 0;
    float endValue = 0;
};

// Adds `yuan` to T.playerYuE and stores it at once. Callers that also store a mark saying
// the payment was made open a plat::PrefBatch around both. The game screen's balance
// counts up over 2 s with 15 coin sounds.
YuEChange PayYuE(float yuan);

// T.ReportBonus(source, amount, T.level, "0"), the amount in default number formatting.
void ReportHBBonus(const std::string& source, float yuan);

// The countdown before a close button shows: DJS shows the digits 3, 2, 1 (sprites
// DJSImg[2], [1], [0], and the digit in `digit`) one second each while the close button is
// hidden; then DJS hides and the close button fades in over 1 s. It changes on whole
// seconds only.
struct CloseCountdown {
    tk::Image* DJS = nullptr;
    tk::Text* digit = nullptr;
    std::array<std::string, 3> DJSImg{"ui/badge", "ui/badge", "ui/badge"};
    tk::Button* closeBtn = nullptr;
};
tk::Sequence LoadDJS(CloseCountdown countdown);

// One coin result row: its label, a coin icon, the coin count, the yuan and the balance line
// under it (the reward panels).
struct CoinRow {
    tk::Node* node;
    tk::Text* coins;
    tk::Text* money;
    tk::Text* balance;
};
CoinRow AddCoinRow(tk::Node& body, const std::string& name, const std::string& label, float y);

}  // namespace gp
