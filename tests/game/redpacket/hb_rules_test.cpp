// The red-packet rules on their own: the balance tiers and the draw, the money texts of the
// reward panels, and the Base64 reader of the install offer's icon.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Random.h"
#include "redpacket/Base64.h"
#include "redpacket/HBAmount.h"
#include "redpacket/InstallPanel.h"

namespace gp {
namespace {

// Tests the parts of the red packets that need no running game. The balance picks a tier, the tier
// gives the bounds for a random draw in whole cents, and the money texts turn coins or yuan into
// what a panel shows. The last two tests cover the install icon's path from Base64 text to bytes
// and from a picture of some size to the fixed square.
TEST(HBAmount, TheBalanceChoosesTheTier) {
    HBTiers tiers;  // the defaults: 66, 90, 95, 99.9
    struct Case {
        float balance;
        int tier;
    };
    // A limit belongs to the tier above it, so 90 is already tier 2 and 89.99 is not. 66 changes
    // nothing: balances on both sides of the first limit are in tier 1.
    for (Case c : {Case{0, 1}, Case{65, 1}, Case{66, 1}, Case{89.99f, 1}, Case{90, 2}, Case{94.99f, 2}, Case{95, 3},
                   Case{99.89f, 3}, Case{99.9f, 4}, Case{99.95f, 4}, Case{150, 4}}) {
        EXPECT_EQ(HBTier(c.balance, tiers), c.tier) << c.balance;
    }
    // Tier 2 starts at the second limit even when the first is higher.
    tiers.limit[0] = 92;
    // With the first limit at 92 and the second at 90, a balance of 91 is still under the first
    // and stays in tier 1; 92 is past both.
    EXPECT_EQ(HBTier(91, tiers), 1);
    EXPECT_EQ(HBTier(92, tiers), 2);
}

TEST(HBAmount, DrawsWholeCentsWithinTheTierBothEndsIncluded) {
    HBTiers tiers;
    plat::Random random;
    struct Case {
        float balance;
        double draw;  // where in [lower, upper] the random source lands
        float amount;
    };
    // Draws are made in cents and the fraction is cut off, so 150.99 pays 1.50 and 199.999 pays
    // 1.99. A scripted 0 or 1e9 lands on the lower or upper bound.
    for (Case c : {Case{65, 0, 1.00f}, Case{65, 1e9, 2.00f}, Case{66, 150.99, 1.50f}, Case{89.99f, 199.999, 1.99f},
                   Case{90, 0, 0.10f}, Case{90, 1e9, 0.10f}, Case{95, 0, 0.01f}, Case{99.9f, 0, 0.00f},
                   Case{99.95f, 1e9, 0.00f}}) {
        // One scripted value is consumed by one draw, so it is set again for each row.
        random.Script({c.draw});
        EXPECT_NEAR(DrawHBAmount(c.balance, tiers, random), c.amount, 1e-6) << c.balance << " " << c.draw;
    }
    for (int i = 0; i < 200; ++i) {
        float amount = DrawHBAmount(10, tiers, random);
        EXPECT_GE(amount, 1.0f);
        EXPECT_LE(amount, 2.0f);
        // A whole number of cents stays whole after multiplying by 100; the tolerance covers the
        // float's rounding.
        EXPECT_NEAR(amount * 100, std::round(amount * 100), 1e-3);
    }
}

TEST(HBAmount, BadTiersAndBalancesNeverPayNegativeOrNaN) {
    HBTiers tiers;
    plat::Random random;
    // Index 0 holds the bounds of tier 1, the tier a balance of 0 falls into.
    tiers.lower[0] = -5;
    tiers.upper[0] = -1;
    EXPECT_EQ(DrawHBAmount(0, tiers, random), 0.0f);
    // Comparisons with NaN are false, so an ordinary clamp could let it through; the draw has to
    // end at 0 all the same.
    tiers.upper[0] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(DrawHBAmount(0, tiers, random), 0.0f);
    EXPECT_EQ(SafeBalance(std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ(SafeBalance(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(SafeBalance(12.5f), 12.5f);
}

// Ten thousand coins make one yuan, so 5000 show as 0.50. Dropping the last digit matters for
// 123456: 12.3456 would round to 12.35, but the text must read 12.34. Negative amounts show as
// 0.00.
TEST(MoneyTexts, CoinsShowAsYuanWithTheLastDigitDropped) {
    struct Case {
        int coins;
        const char* text;
    };
    for (Case c : {Case{1234, "0.12"}, Case{999, "0.10"}, Case{0, "0.00"}, Case{101, "0.01"}, Case{5000, "0.50"},
                   Case{123456, "12.34"}, Case{-50, "0.00"}}) {
        EXPECT_EQ(CoinsAsYuan(c.coins), c.text) << c.coins;
    }
    EXPECT_EQ(Money2(0.25), "0.25");
    EXPECT_EQ(Money2(-0.01), "0.00");
}

// Line breaks are skipped and missing padding is accepted. Refused are a foreign character, a lone
// character, text after the padding, a third padding sign, and "Zh==", whose leftover bits 0001
// are not zero.
TEST(Base64, DecodesStandardTextAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        const char* bytes;
    };
    for (Case c : {Case{"", true, ""}, Case{"Zg==", true, "f"}, Case{"Zm8=", true, "fo"}, Case{"Zm9v", true, "foo"},
                   Case{"Zm9vYmFy", true, "foobar"}, Case{"Zm9v\nYmFy", true, "foobar"}, Case{"Zg", true, "f"},
                   Case{"Zm9v!mFy", false, ""}, Case{"Z", false, ""}, Case{"Zg==Zg==", false, ""},
                   Case{"Zg===", false, ""}, Case{"Zh==", false, ""}}) {
        auto decoded = DecodeBase64(c.text, 1024);
        EXPECT_EQ(decoded.has_value(), c.ok) << c.text;
        if (decoded && c.ok) {
            EXPECT_EQ(*decoded, c.bytes) << c.text;
        }
    }
    // The limit counts decoded bytes and includes its own value: "foobar" has 6 bytes, so it fails
    // at 5 and passes at 6.
    EXPECT_FALSE(DecodeBase64("Zm9vYmFy", 5));
    EXPECT_TRUE(DecodeBase64("Zm9vYmFy", 6));
}

TEST(InstallIcon, ScalesAnyPictureToTheIconSquare) {
    Picture two;
    two.width = 2;
    two.height = 1;
    two.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    Picture icon = ScalePicture(two, InstallPanel::kIconSide);
    EXPECT_EQ(icon.width, 122);
    EXPECT_EQ(icon.height, 122);
    ASSERT_EQ(icon.rgba.size(), 122u * 122u * 4u);
    EXPECT_EQ(icon.rgba[0], 255);                    // left half red
    // Index of the last pixel, row 121 and column 121, at four bytes each; the added 2 picks its
    // blue channel.
    EXPECT_EQ(icon.rgba[(121 * 122 + 121) * 4 + 2], 255);  // right half blue
    Picture broken;
    broken.width = 4;
    broken.height = 4;  // no pixels
    // The size claims 16 pixels but the buffer is empty, so scaling must not read from it; the
    // result still has all 122 x 122 x 4 bytes.
    EXPECT_EQ(ScalePicture(broken, 122).rgba.size(), 122u * 122u * 4u);
}

}  // namespace
}  // namespace gp
