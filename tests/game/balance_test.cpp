// The one payment path: what Credit pays, stores and shows, by source.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/AppKeys.h"
#include "app/Balance.h"
#include "platform/core/Format.h"
#include "tests/game/GameFixture.h"

namespace gp {
namespace {

using testing::GameFixture;

TEST(Credit, PaysStoresAndShowsOrRefusesAtTheCap) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float balance;
        float amount;
        float cap;
        bool paid;
        float after;
    };
    // The cap is held against the balance before the payment and does not clamp the result: 98.5
    // is below 99, so 1 is paid in full and leaves 99.5, while a balance of 99 is refused.
    const Case cases[] = {
        {"plain payment", 1.5f, 2.25f, std::numeric_limits<float>::infinity(), true, 3.75f},
        {"below the cap", 98.5f, 1, 99, true, 99.5f},
        {"at the cap", 99, 1, 99, false, 99},
        {"a balance that is no number reads as 0", nan, 2, 99, true, 2},
        {"a negative amount pays 0", 5, -3, std::numeric_limits<float>::infinity(), true, 5},
        {"an amount that is no number pays 0", 5, nan, std::numeric_limits<float>::infinity(), true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFixture f;
        f.StartUp();
        // Removed after start-up, so that the key's presence later tells whether Credit itself
        // wrote it.
        f.Prefs().Delete(kPlayerYuE.name);
        T.playerYuE = c.balance;
        Credited result = Credit(c.amount, {.name = "test", .cap = c.cap, .show = BalanceShow::Now});
        EXPECT_EQ(result.paid, c.paid);
        EXPECT_FLOAT_EQ(T.playerYuE, c.after);
        EXPECT_FLOAT_EQ(result.endValue, c.after);
        EXPECT_EQ(f.Prefs().Has(kPlayerYuE.name), c.paid) << "a refused payment stores nothing";
        if (c.paid) {
            EXPECT_FLOAT_EQ(plat::Get(f.Prefs(), kPlayerYuE, -1), c.after);
        }
        // Checked for refused payments too: the label shows the balance either way.
        EXPECT_EQ(f.View().playerYuE->text, plat::text::Fixed(c.after, 2) + "元");
    }
}

TEST(Credit, CountUpReachesTheNewBalanceWithCoinSounds) {
    GameFixture f;
    f.StartUp();
    T.playerYuE = 1;
    f.View().ShowYuE();
    // Drops the sounds recorded so far, so only those of the count-up are counted below.
    f.Sound().TakeRecord();
    Credit(2, {.name = "test"});
    f.Frames(1);
    EXPECT_NE(f.View().playerYuE->text, "3.00元") << "counts up, not at once";
    // Together with the frame above this gives the count-up a little over 2.5 seconds to end on 1
    // + 2 = 3.00 and play its 15 coins.
    f.Wait(2.5);
    EXPECT_EQ(f.View().playerYuE->text, "3.00元");
    int coins = 0;
    for (const auto& name : f.Sound().TakeRecord()) coins += name == "Resources://Music/coin";
    EXPECT_EQ(coins, 15);
}

}  // namespace
}  // namespace gp
