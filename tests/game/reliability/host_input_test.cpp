// Host texts are taken as a whole and coin results only when they state what they grant.
#include <gtest/gtest.h>

#include <climits>

#include <nlohmann/json.hpp>

#include "bridge/AndroidCallBack.h"
#include "bridge/HostPayloads.h"
#include "bridge/HostText.h"
#include "game/GameFixture.h"

namespace gp::testing {
namespace {

// Posts raw host texts to the callback object of a running game and checks which of them grant
// anything; the text checks are also called directly. The constructor starts the game, registers a
// waiting request and collects each status it receives in granted. A refused text must leave the
// total, the stored gold and that request untouched.
struct CoinFixture : GameFixture {
    CoinFixture() {
        StartUp();
        // Drops the calls made during the start, so an empty list later proves that a refused text
        // caused none.
        Host().TakeCalls();
        // No payload below carries a total of 7, so any change to it shows.
        Receiver().totalNumber = 7;
        Receiver().InitActon([this](const std::string& status) { granted.push_back(status); });
    }
    AndroidCallBack& Receiver() { return *AndroidCallBack::Instance.Get(); }
    void Coin(const std::string& text) {
        Host().PostMessage({"AndroidCallBack", "onCoinCallBack", text});
        Frames(1);
    }
    std::vector<std::string> granted;
};

TEST(CoinResult, RefusedWithoutItsCountsOrAsAWholeTextAndNothingChanges) {
    const std::string valid = R"({"rewardType":1,"number":5,"totalNumber":500})";
    // Most entries spoil one point of the valid text: a missing field, a negative count, or a
    // total of 2147483648, one more than an int holds. The explicit lengths keep the null bytes in
    // the strings; without them the text would end at the null.
    const std::vector<std::string> refused = {
        "{}",
        R"({"rewardType":1,"totalNumber":500})",
        R"({"rewardType":1,"number":5})",
        R"({"number":5,"totalNumber":500})",
        R"({"rewardType":1,"number":-1,"totalNumber":500})",
        R"({"rewardType":1,"number":5,"totalNumber":-2147483648})",
        R"({"rewardType":-7,"number":5,"totalNumber":500})",
        R"({"rewardType":1,"number":5,"totalNumber":2147483648})",
        R"({"rewardType":1,"number":null,"totalNumber":500})",
        valid + std::string("\0garbage", 8),
        std::string("\0", 1) + valid,
        valid + " trailing",
        R"({"rewardType":1,"number":5,"totalNumber":500,"note":")" + std::string("\xff\xfe") + "\"}",
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        CoinFixture f;
        f.Coin(text);
        EXPECT_TRUE(f.granted.empty());
        EXPECT_EQ(f.Receiver().totalNumber, 7);
        EXPECT_FALSE(f.Prefs().Has("PlayerGold"));
        EXPECT_TRUE(f.Host().TakeCalls().empty());  // not even the tier state is asked for
        // The request still waits for a real answer.
        f.Coin(valid);
        // Exactly one status shows that the refused text neither completed nor dropped the
        // request.
        EXPECT_EQ(f.granted, std::vector<std::string>{"suss"});
        EXPECT_EQ(f.Prefs().GetInt("PlayerGold", 0), 500);
    }
}

TEST(CoinResult, AnUnknownRewardTypeStoresTotalsButCompletesNoVideo) {
    CoinFixture f;
    f.Coin(R"({"rewardType":99,"number":5,"totalNumber":800})");
    EXPECT_EQ(f.Receiver().totalNumber, 800);
    EXPECT_EQ(f.Prefs().GetInt("PlayerGold", 0), 800);
    EXPECT_TRUE(f.granted.empty());
    // The request left open by type 99 is completed by this known type.
    f.Coin(R"({"rewardType":0,"number":5,"totalNumber":805})");
    EXPECT_EQ(f.granted, std::vector<std::string>{"suss"});
}

TEST(HostText, WholeTextsOnly) {
    struct Case {
        std::string text;
        bool whole;
    };
    // Well-formed multi-byte characters pass. An embedded null, invalid byte sequences and a
    // character cut off before its last byte do not.
    for (const Case& c : {Case{"", true}, Case{"plain", true}, Case{"昵称", true}, Case{"\xF0\x9F\x98\x80", true},
                          Case{std::string("a\0b", 3), false}, Case{"\xff\xfe", false}, Case{"\xC0\xAF", false},
                          Case{"\xED\xA0\x80", false}, Case{"\xF4\x90\x80\x80", false}, Case{"\xE6\x98", false}}) {
        EXPECT_EQ(IsWholeText(c.text, "test"), c.whole)
            << nlohmann::json(c.text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    }
    // The length of 24 takes in the part after the null; otherwise the string would end at the
    // name.
    EXPECT_FALSE(ParseLoginPayload(std::string("http://a/b.png,name\0x,12", 24)));
    EXPECT_FALSE(ParseLoginPayload("http://a/b.png,\xff\xfe,12"));
    EXPECT_TRUE(ParseLoginPayload("http://a/b.png,名字,12"));
}

}  // namespace
}  // namespace gp::testing
