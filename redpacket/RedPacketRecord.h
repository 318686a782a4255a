// What the red-packet feature keeps of one game beside its keys: the tiers its draws use and
// the start gift's amount (both from the configuration document), and the marks that the
// start gift was taken and the first bubble's hint hand went (restored from their keys by
// the feature's loadRecord). The driver's record prints each under the name it had as a
// field of T (redpacket/RedPacketFeature.cpp).
#pragma once

#include "app/Instance.h"
#include "platform/core/PrefStore.h"
#include "redpacket/HBAmount.h"

namespace gp {

// 1 once the start red packet was given; 1 once the first bubble's hint hand went.
inline constexpr plat::PrefKey<int> kGiveHBKey{"GiveHB"};
inline constexpr plat::PrefKey<int> kPfhbshowKey{"Pfhbshow"};

struct RedPacketRecord {
    HBTiers tiers;         // rewardLimit1..4, upper1..4, lower1..4
    int giveStartHB = 66;  // the start gift, in yuan
    int giveHB = 0;        // "GiveHB"
    int pfhbshow = 0;      // "Pfhbshow"
};

// The current game's record.
RedPacketRecord& RedPackets();

}  // namespace gp
