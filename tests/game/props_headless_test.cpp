// The props through the headless driver, as a script would use them: first-use tips, arming
// and striking the hammer on the star the dump shows selected, the bomb, the reset, a colour
// from the picker, the counters in `state`, the badges in `dump`, an offer panel and a prop
// won by a scripted video answer.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <streambuf>

#include <nlohmann/json.hpp>

#include "automation/HeadlessDriver.h"
#include "platform/support/TempDir.h"

namespace gp::testing {
namespace {

using nlohmann::json;

// Feeds the driver one command at a time, each chosen after the previous one has run and
// printed, so a script can act on what the game shows (which star the hammer aims at).
class Conversation : public std::streambuf {
public:
    using Step = std::function<std::string(const std::vector<json>& printed)>;

    Conversation(std::ostringstream& out, std::vector<Step> steps) : out_(out), steps_(std::move(steps)) {}

    const std::vector<json>& Printed() {
        std::istringstream lines(out_.str());
        printed_.clear();
        for (std::string line; std::getline(lines, line);) printed_.push_back(json::parse(line));
        return printed_;
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (next_ >= steps_.size()) return traits_type::eof();
        line_ = steps_[next_++](Printed()) + "\n";
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::ostringstream& out_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::string line_;
    std::vector<json> printed_;
};

Conversation::Step Say(std::string command) {
    return [command](const std::vector<json>&) { return command; };
}

// The first node of that name in a dump.
const json* FindIn(const json& node, const std::string& name) {
    if (node["name"] == name) return &node;
    for (const auto& child : node["children"]) {
        if (const json* found = FindIn(child, name)) return found;
    }
    return nullptr;
}

// "star C R" for the star whose selection frame shows in a dump of the board root.
std::string StrikeSelected(const std::vector<json>& printed) {
    for (const auto& star : printed.back()["children"]) {
        const json* frame = FindIn(star, "kuang");
        if (!frame || !(*frame)["active"].get<bool>()) continue;
        int col = static_cast<int>(std::lround(star["pos"][0].get<double>() / 102));
        int row = static_cast<int>(std::lround(-star["pos"][1].get<double>() / 102));
        return "star " + std::to_string(col) + " " + std::to_string(row);
    }
    return "# no star selected";
}

// "tap AllColorS/NAME" for the first colour the picker offers.
std::string PickOfferedColour(const std::vector<json>& printed) {
    const json* row = FindIn(printed.back(), "changeStarRoot");
    if (row) {
        for (const auto& button : (*row)["children"]) {
            if (button["active"].get<bool>()) return "tap AllColorS/" + button["name"].get<std::string>();
        }
    }
    return "# no colour offered";
}

struct Badges {
    bool video, count;
    std::string text;
};
Badges HammerBadges(const json& dump) {
    return {(*FindIn(dump, "AD3"))["active"], (*FindIn(dump, "AD3BG"))["active"],
            (*FindIn(dump, "deleteStarText"))["text"]};
}

TEST(HeadlessProps, AScriptUsesEveryPropAndWinsOneBackByVideo) {
    plat::testing::TempDir dir;
    std::vector<Conversation::Step> steps = {
        Say("start"), Say("wait 6"),
        // A new player's start red packet comes first.
        Say("tap StartGiveHBView/Btn"), Say("wait 1"),
        // The hammer: its tip first, then the tip's button arms it; strike what it aims at.
        Say("tap DeleteStarBtn"), Say("dump DaoJuTipView"), Say("tap DaoJuTipView/btn"), Say("dump starRoot"),
        StrikeSelected, Say("wait 1.5"), Say("state"),
        // The bomb and the reset, each through its tip.
        // (the bomb takes some fifty stars of the first board: its settle step waits 2.5 s)
        Say("tap ZDStarBtnVoid"), Say("tap DaoJuTipView/btn"), Say("wait 3.5"),
        Say("tap ExchangeStar"), Say("tap DaoJuTipView/btn"), Say("wait 2.5"),
        // The colour change: a colour the picker offers.
        Say("tap ChangeColor"), Say("tap DaoJuTipView/btn"), Say("dump AllColorS"), PickOfferedColour,
        Say("wait 1"), Say("state"),
        // The last hammer: the video badge takes the count's place.
        Say("tap DeleteStarBtn"), Say("dump starRoot"), StrikeSelected, Say("wait 1.5"), Say("state"),
        Say("dump DeleteStarBtn"),
        // Pressed empty, it offers a video; the scripted answer flies one in.
        Say("tap DeleteStarBtn"), Say("calls"), Say("tap DeleteStarView/receiveBtn"), Say("calls"),
        Say("host DeleteStarView VideoCallback suss"), Say("wait 2"), Say("state"), Say("dump DeleteStarBtn")};

    std::ostringstream out;
    Conversation feed(out, steps);
    std::istream in(&feed);
    DriverOptions options;
    options.dataDir = dir.path();
    ASSERT_EQ(RunHeadless(options, in, out), 0) << out.str();
    const std::vector<json>& printed = feed.Printed();
    ASSERT_EQ(printed.size(), 12u) << out.str();

    EXPECT_EQ((*FindIn(printed[0], "title"))["text"], "锤子");
    EXPECT_EQ(printed[2]["T"]["deleteStar"], 1);
    const json& afterAll = printed[4]["T"];
    EXPECT_EQ(afterAll["zdstar"], 1);
    EXPECT_EQ(afterAll["exchangeStar"], 1);
    EXPECT_EQ(afterAll["changeColor"], 1);
    EXPECT_EQ(afterAll["startGuild"], 1);

    EXPECT_EQ(printed[6]["T"]["deleteStar"], 0);
    Badges empty = HammerBadges(printed[7]);
    EXPECT_TRUE(empty.video);
    EXPECT_FALSE(empty.count);
    EXPECT_EQ(empty.text, "0");

    auto videos = [](const json& calls) {
        json asked = json::array();
        for (const auto& call : calls["calls"]) {
            if (call["method"] == "playRewardedVideo") asked.push_back(call);
        }
        return asked;
    };
    EXPECT_TRUE(videos(printed[8]).empty());  // the panel's ring has not run out yet
    EXPECT_EQ(videos(printed[9]), (json{{{"method", "playRewardedVideo"}, {"args", {0}}}}));
    EXPECT_EQ(printed[10]["T"]["deleteStar"], 1);
    Badges back = HammerBadges(printed[11]);
    EXPECT_FALSE(back.video);
    EXPECT_TRUE(back.count);
    EXPECT_EQ(back.text, "1");
}

}  // namespace
}  // namespace gp::testing
