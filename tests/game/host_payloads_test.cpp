// The readers of the host's payloads and of the time services' answers: exact field names,
// missing fields as 0/false/empty, and refusal of anything malformed, mistyped or huge.
#include <gtest/gtest.h>

#include <string>

#include "bridge/HostPayloads.h"
#include "bridge/HostText.h"
#include "bridge/TimePayloads.h"

namespace gp {
namespace {

TEST(HostPayloads, CoinResultMapsEveryFieldAndMissingOnesReadZero) {
    auto full = ParseCoinData(
        R"({"rewardType":2,"number":300,"amount":3,"impReward":100,"clickReward":50,"totalNumber":9000,)"
        R"("totalAmount":90,"adPrice":25,"isMulti":true,"installReward":150,"unknown":"ignored"})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->rewardType, 2);
    EXPECT_EQ(full->number, 300);
    EXPECT_EQ(full->amount, 3);
    EXPECT_EQ(full->impReward, 100);
    EXPECT_EQ(full->clickReward, 50);
    EXPECT_EQ(full->totalNumber, 9000);
    EXPECT_EQ(full->totalAmount, 90);
    EXPECT_EQ(full->adPrice, 25);
    EXPECT_TRUE(full->isMulti);
    EXPECT_EQ(full->installReward, 150);

    // An explicit null reads like a missing field, so isMulti is false and the message is still
    // accepted.
    auto sparse = ParseCoinData(R"({"rewardType":0,"number":12,"totalNumber":40,"isMulti":null})");
    ASSERT_TRUE(sparse);
    EXPECT_EQ(sparse->number, 12);
    EXPECT_EQ(sparse->rewardType, 0);
    EXPECT_FALSE(sparse->isMulti);
    // Whole numbers written with a fraction part still read.
    EXPECT_EQ(ParseCoinData(R"({"rewardType":1,"number":12.0,"totalNumber":12})")->number, 12);
}

TEST(HostPayloads, MalformedCoinResultsAreRefused) {
    // 4294967296 is 2 to the power of 32, which would become 0 if it were simply cut to 32 bits.
    // The last text is well-formed JSON, but its padding alone fills the size limit and the
    // surrounding characters take it over.
    for (const std::string& text :
         {std::string(""), std::string("suss"), std::string(R"({"number":12)"), std::string("[1,2]"),
          std::string(R"({"number":"12"})"), std::string(R"({"number":1.5})"), std::string(R"({"number":4294967296})"),
          std::string(R"({"isMulti":1})"), std::string(R"({"rewardType":[]})"),
          "{\"pad\":\"" + std::string(kMaxHostPayloadBytes, 'x') + "\"}"}) {
        // Only the first 60 characters are printed, which keeps the padded text from flooding a
        // failure message.
        EXPECT_FALSE(ParseCoinData(text)) << text.substr(0, 60);
    }
}

TEST(HostPayloads, TierStateRecordsAndRewardLists) {
    auto tiers = ParseTaskJsonDate(
        R"({"todayAlready":true,"TxTask":[{"CurMoney":30,"getRemainTimes":2,"TotalCount":3},{"CurMoney":2000}]})");
    ASSERT_TRUE(tiers);
    EXPECT_TRUE(tiers->todayAlready);
    ASSERT_EQ(tiers->TxTask.size(), 2u);
    EXPECT_EQ(tiers->TxTask[0].CurMoney, 30);
    EXPECT_EQ(tiers->TxTask[0].getRemainTimes, 2);
    EXPECT_EQ(tiers->TxTask[1].getRemainTimes, 0);
    // A missing list is an empty list, but a list of the wrong kind, such as an object or a bare
    // number as an entry, refuses the message.
    EXPECT_TRUE(ParseTaskJsonDate("{}")->TxTask.empty());
    // One bad entry refuses the whole message.
    EXPECT_FALSE(ParseTaskJsonDate(R"({"TxTask":[{"CurMoney":30},{"CurMoney":"50"}]})"));
    EXPECT_FALSE(ParseTaskJsonDate(R"({"TxTask":{"CurMoney":30}})"));
    EXPECT_FALSE(ParseTaskJsonDate(R"({"TxTask":[7]})"));

    auto records = ParseTxJiLuDate(
        R"({"TxRecord":[{"Id":1,"Method":"微信","Time":"2024-03-05 10:00:00","Money":30,"TaskState":"已经支付"}]})");
    ASSERT_TRUE(records);
    ASSERT_EQ(records->TxRecord.size(), 1u);
    EXPECT_EQ(records->TxRecord[0].Time, "2024-03-05 10:00:00");
    EXPECT_EQ(records->TxRecord[0].TaskState, "已经支付");
    EXPECT_EQ(records->TxRecord[0].Money, 30);
    EXPECT_FALSE(ParseTxJiLuDate(R"({"TxRecord":[{"Money":30,"TaskState":5}]})"));

    std::string many = "{\"TxRecord\":[";
    // The loop includes the limit itself, so it writes one entry more than allowed. The comma is
    // left out before the first entry to keep the JSON valid.
    for (std::size_t i = 0; i <= kMaxHostListEntries; ++i) many += (i ? ",{}" : "{}");
    EXPECT_FALSE(ParseTxJiLuDate(many + "]}"));

    auto rewards = ParseCoinRecords(R"([{"rewardType":1,"totalReward":1200,"impReward":1000,"clickReward":200},{}])");
    ASSERT_TRUE(rewards);
    ASSERT_EQ(rewards->size(), 2u);
    EXPECT_EQ((*rewards)[0].clickReward, 200);
    EXPECT_EQ((*rewards)[1].totalReward, 0);
    // This reader wants an array at the top level, so a single record without brackets is refused.
    EXPECT_FALSE(ParseCoinRecords(R"({"rewardType":1})"));
    EXPECT_FALSE(ParseCoinRecords(R"([{"rewardType":true}])"));
}

TEST(HostPayloads, LoginTextNeedsThreeFieldsAndANumericCoinField) {
    auto login = ParseLoginPayload("https://pics.example/a.png,小明,1200");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->avatarUrl, "https://pics.example/a.png");
    EXPECT_EQ(login->nickname, "小明");
    EXPECT_EQ(login->coins, 1200);
    // The address and the nickname may be empty. Only the coin field has to hold a number.
    EXPECT_EQ(ParseLoginPayload(",,0")->coins, 0);
    // An empty coin field, as in "a,b,", is refused and not read as 0. The 5000 commas stand for a
    // text far beyond three fields.
    for (const std::string& text : {std::string("exit"), std::string("a,b"), std::string("a,b,many"),
                                   std::string("a,b,12.5"), std::string("a,b,"), std::string(5000, ',')}) {
        EXPECT_FALSE(ParseLoginPayload(text)) << text.substr(0, 20);
    }
}

TEST(HostText, OutsideTextsCannotOpenMarkup) {
    // Only "<" is replaced. A ">" may stay, because without an opening bracket it starts no tag.
    EXPECT_EQ(EscapeMarkup("<color=red>钱</color>"), "＜color=red>钱＜/color>");
    EXPECT_EQ(EscapeMarkup("余额不足"), "余额不足");
}

TEST(TimePayloads, AnswersOfBothServicesAndTheDayInADatetime) {
    // sysTime1 is too large for 32 bits and must not cost the message its date text.
    auto time = ParseTimeData(R"({"sysTime2":"2024-03-05 10:00:00","sysTime1":20240305100000})");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->sysTime2, "2024-03-05 10:00:00");
    EXPECT_FALSE(ParseTimeData(R"({"sysTime2":20240305})"));
    EXPECT_FALSE(ParseTimeData("<html>"));

    // Unused members of another type do not cost the date.
    auto date = ParseTimeDate(R"({"datetime":"2024-03-05T10:00:00.1+08:00","dst":false,"unixtime":99999999999})");
    ASSERT_TRUE(date);
    EXPECT_EQ(DayOfMonthFromDatetime(date->datetime), 5);
    EXPECT_FALSE(ParseTimeDate(R"({"datetime":5})"));

    // The day must be present, numeric and possible, so a 40 is refused although it parses as a
    // number.
    for (const char* bad : {"", "2024", "2024-03", "2024-03-xx", "2024-03-40T10:00"}) {
        EXPECT_FALSE(DayOfMonthFromDatetime(bad)) << bad;
    }
    EXPECT_EQ(DayOfMonthFromDatetime("2024-12-31"), 31);

    // The local forms read back through the same readers.
    plat::LocalDateTime now = plat::MakeDateTime(2024, 3, 5, 23, 30, 15);
    EXPECT_EQ(ParseTimeData(LocalTimeDataJson(now))->sysTime2, "2024-03-05 23:30:15");
    auto local = ParseTimeDate(LocalTimeDateJson(now, std::chrono::hours(8)));
    ASSERT_TRUE(local);
    EXPECT_EQ(DayOfMonthFromDatetime(local->datetime), 5);
    EXPECT_EQ(local->utc_offset, "+08:00");
}

}  // namespace
}  // namespace gp
