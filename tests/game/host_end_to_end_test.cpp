// The game against the simulated host: the rewarded-video protocol in one process, and the
// headless driver's runs of the game-over continue with a watched video and with a video
// closed early.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "automation/HeadlessDriver.h"
#include "automation/ServiceSet.h"
#include "bridge/AdUtility.h"
#include "bridge/AndroidCallBack.h"
#include "platform/core/PrefStore.h"

namespace gp {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the game against a simulated host that plays out a rewarded video with a chosen outcome.
// The first tests step host and game together in this process and look at the callback, the
// loading panel and the coins. The later ones feed the headless driver one script that loses a
// level and asks to continue, then read the JSON it prints. Each test works in a fresh temporary
// folder that is deleted with its guard object, so no stored game leaks from one test into
// another.
struct TempDir {
    fs::path path = fs::temp_directory_path() /
                    ("glintpop-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

// Owns a whole game with its simulated host, already started when the constructor returns. The
// outcome is fixed for the object's lifetime, so a test of another outcome needs another object.
struct HostedGame {
    explicit HostedGame(const std::string& outcome) {
        host::HostOptions options;
        options.videoOutcome = outcome;
        services = ServiceSet::ForDataDir(dir.path, 1, true, options);
        game = std::make_unique<Game>(services.View());
        game->Start();
        Wait(0.1);
    }
    void Wait(double seconds) {
        // Adding 1/60 again and again gathers rounding errors. The small margin keeps a sum just
        // under the limit from running one frame too many: 0.1 seconds should be 6 frames, not 7.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            // The host moves first, so what it does in a step comes before the game's frame of
            // that step.
            services.Simulated()->Tick(1.0 / 60);
            game->Frame(1.0 / 60);
        }
    }
    // The order of these members matters: they are destroyed from the last to the first, so the
    // game goes before the services it uses, and the folder is removed last.
    TempDir dir;
    ServiceSet services;
    std::unique_ptr<Game> game;
};

TEST(HostEndToEnd, AWatchedRewardedVideoGrantsOnceAndPaysTheWallet) {
    HostedGame g("suss");
    auto& receiver = *AndroidCallBack::Instance.Get();
    std::vector<std::string> granted;
    receiver.InitActon([&](const std::string& s) { granted.push_back(s); });
    AdUtility::playRewardedVideo(0);
    // Together with the next wait this brackets the answer: nothing after 0.9 seconds, the grant
    // by 1.2. The loading panel has to cover the time between.
    g.Wait(0.9);
    EXPECT_TRUE(granted.empty());
    EXPECT_TRUE(receiver.loadingPanel->ActiveSelf());
    g.Wait(0.3);
    EXPECT_EQ(granted, std::vector<std::string>{"suss"});
    EXPECT_FALSE(receiver.loadingPanel->ActiveSelf());
    // The amount is read from the host's store and not written into the test. The receiver's
    // total, the stored PlayerGold and GetCoin must all agree with it.
    const int coins = static_cast<int>(g.services.Simulated()->Store().Coins());
    EXPECT_GT(coins, 0);
    EXPECT_EQ(receiver.totalNumber, coins);
    EXPECT_EQ(g.services.prefs->GetInt("PlayerGold", 0), coins);
    EXPECT_EQ(AdUtility::GetCoin(), coins);
    // Leaves time for a second answer to arrive, which would make the list longer than one.
    g.Wait(2);
    EXPECT_EQ(granted.size(), 1u);
}

TEST(HostEndToEnd, AVideoClosedEarlyGrantsNothing) {
    HostedGame g("false");
    auto& receiver = *AndroidCallBack::Instance.Get();
    int granted = 0;
    receiver.InitActon([&](const std::string&) { ++granted; });
    AdUtility::playRewardedVideo(2);
    // Well past the 1.2 seconds within which a watched video is answered, so a late grant would
    // show.
    g.Wait(2);
    EXPECT_EQ(granted, 0);
    // An early close must also take the loading panel away, or it would stay over the game.
    EXPECT_FALSE(receiver.loadingPanel->ActiveSelf());
    EXPECT_EQ(g.services.Simulated()->Store().Coins(), 0);
}

// A stored game on level 2 whose board holds one pair: tapping it ends the board far below
// the target, so the game-over panel opens.
const char* kLosingStart =
    "pref-int Score 200\n"
    "pref-int Level 2\n"
    "pref-int GiveHB 1\n"
    "pref-int Reportlevel 2\n"
    "pref-text StarColorDate {\"colorList\":[{\"x\":9,\"y\":0,\"color\":0},{\"x\":9,\"y\":1,\"color\":0}]}\n"
    "pref-text Isspecillevel False\n"
    "pref-text BoxExist false\n"
    "start\n"
    "tap-optional InstallPanel/closeBtn\n"
    "wait 1\n"
    "tap ContinueGameView/continueBtn\n"
    "wait 6\n"
    "star 0 9\n"
    "wait 8\n"
    "state\n"
    "calls\n"
    "tap GameOverView/JXYXBtn\n"
    "calls\n"
    "wait 2\n"
    "state\n"
    "board\n"
    "dump Canvas\n";

// Keeps only the printed lines that are not tap results. For kLosingStart that leaves six: state,
// calls, calls, state, board and dump, at indexes 0 to 5, and the tests below rely on that order.
std::vector<json> RunScript(const fs::path& dir, const std::string& outcome, const std::string& script) {
    DriverOptions options;
    options.dataDir = dir;
    options.hostVideo = outcome;
    std::istringstream in(script);
    std::ostringstream out;
    // An error in the script ends with another status; the printed output then goes into the
    // failure message.
    EXPECT_EQ(RunHeadless(options, in, out), 0) << out.str();
    std::vector<json> lines;
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) {
        json j = json::parse(line);
        // Whether an install offer was there to close is the host's business, not the test's.
        if (!j.contains("tapped")) lines.push_back(std::move(j));
    }
    return lines;
}

// The `active` flag of the first object of that name in a dumped tree; null when absent.
json ActiveOf(const json& node, const std::string& name) {
    if (node["name"] == name) return node["active"];
    for (const auto& child : node["children"]) {
        json found = ActiveOf(child, name);
        // Only null means not found. An inactive object gives false, which must end the search as
        // well, so the test is for null and not for truth.
        if (!found.is_null()) return found;
    }
    return nullptr;
}

int StarsOn(const json& board) {
    int n = 0;
    for (const auto& row : board["board"]) {
        // An empty cell holds a negative number and colours start at 0, so a full board of ten by
        // ten gives 100.
        for (const auto& c : row) n += c.get<int>() >= 0;
    }
    return n;
}

TEST(HostEndToEnd, HeadlessContinueAfterAWatchedVideoReplaysTheLevelWithTheScoreKept) {
    TempDir dir;
    auto lines = RunScript(dir.path, "suss", kLosingStart);
    ASSERT_EQ(lines.size(), 6u);
    const json& lost = lines[0];
    const int score = lost["view"]["score"];
    EXPECT_EQ(lost["view"]["level"], 2);
    // The stored game began at 200, so a higher score shows that the pair was really tapped before
    // the level was lost.
    EXPECT_GT(score, 200);

    const json& asked = lines[2]["calls"];
    ASSERT_FALSE(asked.empty());
    // Only the last call is compared, because the record may also hold calls made for other
    // reasons before the button was tapped.
    EXPECT_EQ(asked.back(), (json{{"method", "showVideo"}, {"args", {"GameOverView"}}}));

    const json& after = lines[3];
    EXPECT_EQ(after["view"]["level"], 2);
    // The score is compared with the one at the moment of losing, not with the 200 the stored game
    // began with.
    EXPECT_EQ(after["view"]["score"], score);
    EXPECT_EQ(after["T"]["score"], score);
    EXPECT_EQ(StarsOn(lines[4]), 100);  // a fresh board of the same level
    EXPECT_EQ(ActiveOf(lines[5], "GameOverView"), false);
}

TEST(HostEndToEnd, HeadlessVideoClosedEarlyGrantsNothing) {
    TempDir dir;
    auto lines = RunScript(dir.path, "false", kLosingStart);
    ASSERT_EQ(lines.size(), 6u);
    const int score = lines[0]["view"]["score"];
    const json& after = lines[3];
    EXPECT_EQ(after["view"]["level"], 2);
    EXPECT_EQ(after["view"]["score"], score);
    EXPECT_EQ(after["toast"], "奖励领取失败");
    EXPECT_EQ(StarsOn(lines[4]), 0);  // no new board
    // The panel stays open, so the player can still choose to continue or restart.
    EXPECT_EQ(ActiveOf(lines[5], "GameOverView"), true);
}

}  // namespace
}  // namespace gp
