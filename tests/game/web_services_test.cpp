// The configuration document and the time services against real HTTP servers on 127.0.0.1:
// offline first runs, the cache and its exact content, refused documents, slow servers and
// timeouts. The game runs frame by frame while the network answers in real time; every loop
// is bounded.
#include <gtest/gtest.h>

#include <climits>

#include <chrono>
#include <filesystem>
#include <random>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "GameFixture.h"
#include "DriverScript.h"
#include "LocalHttpServer.h"
#include "ServiceProbe.h"
#include "app/ConfigDocument.h"
#include "app/Connet.h"
#include "app/StarMainMenuView.h"
#include "board/BoardRecord.h"
#include "platform/core/FileStore.h"
#include "platform/core/PrefStore.h"
#include "platform/io/CurlWebClient.h"
#include "props/PropKind.h"

namespace gp {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ClosedAddress;
using testing::Figure;
using testing::GameFixture;
using testing::LocalHttpServer;
using testing::ServiceProbe;

// Runs whole games on loopback servers and checks which configuration each ends up with, what
// lands in the cache file and how day checks answer. WebRun swaps a real web client and file store
// into the game fixture; TimeRun adds the time service and a probe. Document builds a good body
// whose hammer count tells which document was applied, and the cap test feeds altered copies
// straight to ParseRoot and CheckRanges. Runs meant to share a cache share one TempDir, declared
// before them so that the folder outlives them; its name joins the process id and a random number.
struct TempDir {
    fs::path path = fs::temp_directory_path() /
                    ("glintpop-web-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

// One run of the game on a data folder, with the real web client.
struct WebRun : GameFixture {
    explicit WebRun(const fs::path& dir) {
        services.web = std::make_unique<plat::CurlWebClient>();
        services.files = std::make_unique<plat::FileStore>(dir);
    }
    void Start(const std::string& configHost, double timeout = 3) {
        GameOptions options;
        options.configHost = configHost;
        options.webTimeoutSeconds = timeout;
        StartUp(options);
    }
    // Frames until `done` or until the real-time limit.
    template <class Pred>
    bool RunUntil(Pred done, std::chrono::seconds limit = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // The predicate is tested before the clock and before any frame, so a condition that
        // already holds succeeds at once, even past the deadline. Frames advance game time by 1/60
        // s without a sleep here, so game time and the real-time limit are unrelated.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            game->Frame(1.0 / 60);
        }
        return true;
    }
    bool GameViewOpen() { return StarGameMainView::Instance.Get() != nullptr; }
    bool Opened() { return RunUntil([this] { return GameViewOpen(); }); }
};

// Tier i gets a withdrawal of 10(i + 1), an upper of 3.5 + i, a lower of 0.5 and a limit of 50 +
// 10i: for i = 1 that is 20, 4.5, 0.5 and 60. The figures differ from the defaults the first test
// checks, such as 88 against 66 for the first reward.
std::string Document(int hammer, std::size_t tiers = 4) {
    json withdrawal = json::array(), reward = json::array();
    for (std::size_t i = 0; i < tiers; ++i) {
        withdrawal.push_back(10 * static_cast<int>(i + 1));
        reward.push_back({{"upper", 3.5 + static_cast<double>(i)}, {"lower", 0.5}, {"rewardLimit", 50 + 10 * static_cast<int>(i)}});
    }
    return json{{"levelConfig", {{"p1", 900}, {"p2", 30}, {"p3", 4}}},
                {"redPacketConfig",
                 {{"starBlastInterval", 12}, {"firstReward", 88}, {"withdrawalConfig", withdrawal}, {"rewardConfig", reward}}},
                {"ad", {{"interstitial", 7}}},
                {"itemconfig",
                 {{"changecolor", {{"initial", 3}, {"interval", 300}}},
                  {"reset", {{"initial", 4}, {"interval", 400}}},
                  {"hammer", {{"initial", hammer}, {"interval", 500}}}}},
                {"dailybonus", {{"anything", 1}}}}
        .dump();
}

// Reads the folder through a store of its own, apart from the one the game holds. The result is an
// optional, so testing it asks whether a text could be read, not whether it is empty.
std::optional<std::string> CacheText(const fs::path& dir) { return plat::FileStore(dir).ReadText(kConfigCacheName); }

TEST(RemoteConfig, FirstRunOfflineWithoutACacheKeepsTheDefaultsAndOpensTheGame) {
    TempDir dir;
    WebRun run(dir.path);
    run.Start(ClosedAddress());
    ASSERT_TRUE(run.Opened());
    EXPECT_EQ(StockOf(PropKind::Hammer), 2);
    EXPECT_EQ(Figure<int>("giveStartHB"), 66);
    EXPECT_EQ(Figure<int>("weixinTXNum1"), 100);
    EXPECT_FLOAT_EQ(Figure<float>("upper1"), 2);
    EXPECT_FALSE(StarMainMenuView::Instance.Get()->isexit);
    EXPECT_FALSE(CacheText(dir.path));
}

TEST(RemoteConfig, ADocumentIsCopiedCachedExactlyOnceAndUsedOfflineLater) {
    TempDir dir;
    const std::string body = Document(5);
    {
        LocalHttpServer server;
        server.Answer(kConfigPath, body);
        server.Start();
        // The second round starts with the cache of the first and must still ask the server, hence
        // two requests after the loop.
        for (int round = 0; round < 2; ++round) {
            WebRun run(dir.path);
            run.Start(server.Base());
            ASSERT_TRUE(run.Opened());
            EXPECT_EQ(StockOf(PropKind::Hammer), 5);
            // The features' figures, read while the game that took them runs.
            EXPECT_EQ(Figure<int>("giveStartHB"), 88);
            // The document counts tiers from 0 and the figures from 1: weixinTXNum4 is entry 3, 10
            // * 4 = 40, and upper4 is 3.5 + 3 = 6.5.
            EXPECT_EQ(Figure<int>("weixinTXNum1"), 10);
            EXPECT_EQ(Figure<int>("weixinTXNum4"), 40);
            EXPECT_FLOAT_EQ(Figure<float>("upper1"), 3.5f);
            EXPECT_FLOAT_EQ(Figure<float>("upper4"), 6.5f);
            EXPECT_FLOAT_EQ(Figure<float>("lower3"), 0.5f);
            EXPECT_FLOAT_EQ(Figure<float>("rewardLimit2"), 60);
            // This field holds the body of an accepted answer unchanged, without the line end the
            // cache adds; it stays empty when the document came from the cache.
            EXPECT_EQ(StarMainMenuView::Instance.Get()->meiRiFenHongDate, body);
            // The last answer and one line end; a second run does not append.
            EXPECT_EQ(CacheText(dir.path), body + "\n") << "round " << round;
            EXPECT_EQ(BoardRecord::scoreBasenum.Get(), 900);
            EXPECT_EQ(BoardRecord::socreP2.Get(), 30);
            EXPECT_EQ(BoardRecord::socreP3.Get(), 4);
            EXPECT_EQ(BoardRecord::starBlastInterval.Get(), 12);
            EXPECT_EQ(StockOf(PropKind::ColorChange), 3);
            EXPECT_EQ(StockOf(PropKind::Reset), 4);
            EXPECT_EQ(RestockSeconds(PropKind::ColorChange), 300);
            EXPECT_EQ(RestockSeconds(PropKind::Reset), 400);
            EXPECT_EQ(RestockSeconds(PropKind::Hammer), 500);
            EXPECT_EQ(StockOf(PropKind::Bomb), 2);  // the bomb is not configurable
        }
        EXPECT_EQ(server.Requests(kConfigPath), 2);
        EXPECT_EQ(T.interstitial, 7);
    }
    {
        // The server is gone: the cached document is used.
        WebRun offline(dir.path);
        offline.Start(ClosedAddress());
        ASSERT_TRUE(offline.Opened());
        EXPECT_EQ(StockOf(PropKind::Hammer), 5);
        EXPECT_EQ(Figure<int>("weixinTXNum2"), 20);
        EXPECT_EQ(StarMainMenuView::Instance.Get()->meiRiFenHongDate, "");
    }

    // Stored counts win over the configured initial stock.
    WebRun stored(dir.path);
    // DeleteStar is the preference behind the hammer's stock. It is written before the start, so
    // the hammer keeps 1 while the colour change, with no stored count, takes the 3 of the cached
    // document.
    stored.Prefs().SetInt("DeleteStar", 1);
    stored.Start(ClosedAddress());
    ASSERT_TRUE(stored.Opened());
    EXPECT_EQ(StockOf(PropKind::Hammer), 1);
    EXPECT_EQ(StockOf(PropKind::ColorChange), 3);
}

TEST(RemoteConfig, GarbageIsRefusedForTheLastGoodCacheAndShortTierListsAreNotCached) {
    TempDir dir;
    const std::string good = Document(5);
    ASSERT_TRUE(plat::FileStore(dir.path).WriteTextAtomic(kConfigCacheName, good + "\n"));
    LocalHttpServer server;
    // One server plays several hosts: each run's base address ends in a prefix, and the game
    // appends kConfigPath to it.
    server.Answer("/garbage" + std::string(kConfigPath), "<html>502 Bad Gateway</html>");
    // This one is well-formed JSON, so it gets past the syntax and is refused for a text where a
    // count belongs.
    server.Answer("/wrongtype" + std::string(kConfigPath), R"({"itemconfig":{"hammer":{"initial":"lots"}}})");
    server.Answer("/short" + std::string(kConfigPath),
                  json::parse(Document(7, 2)).dump());
    server.Start();

    for (const char* path : {"/garbage", "/wrongtype"}) {
        WebRun run(dir.path);
        run.Start(server.Base() + path);
        ASSERT_TRUE(run.Opened()) << path;
        EXPECT_EQ(StockOf(PropKind::Hammer), 5) << path;
        EXPECT_EQ(Figure<int>("weixinTXNum1"), 10) << path;
        EXPECT_EQ(StarMainMenuView::Instance.Get()->meiRiFenHongDate, "") << path;
        EXPECT_EQ(CacheText(dir.path), good + "\n") << path;
    }

    WebRun run(dir.path);
    run.Start(server.Base() + "/short");
    ASSERT_TRUE(run.Opened());
    // The short document is applied to this run, giving 7 hammers, yet the file keeps the older
    // one with 5 because the new tier lists are incomplete.
    EXPECT_EQ(StockOf(PropKind::Hammer), 7);
    EXPECT_EQ(Figure<int>("weixinTXNum1"), 10);
    EXPECT_EQ(Figure<int>("weixinTXNum2"), 20);
    EXPECT_EQ(Figure<int>("weixinTXNum3"), 200);  // missing entries keep their defaults
    EXPECT_FLOAT_EQ(Figure<float>("upper3"), 0.01f);
    EXPECT_EQ(CacheText(dir.path), good + "\n");
}

TEST(RemoteConfig, ASlowServerNeverStallsAFrameAndATimeoutKeepsTheDefaults) {
    TempDir dir;
    LocalHttpServer server;
    server.Hold(kConfigPath, Document(6));
    server.Start();
    {
        WebRun run(dir.path);
        run.Start(server.Base());
        // Frames go on while the server sits on its answer.
        run.Frames(120);
        EXPECT_EQ(server.HeldAnswered(), 0);
        EXPECT_FALSE(run.GameViewOpen());
        EXPECT_NE(StarMainMenuView::Instance.Get(), nullptr);
        server.Release();
        ASSERT_TRUE(run.Opened());
        EXPECT_TRUE(server.ReleasedInTime());
        EXPECT_EQ(StockOf(PropKind::Hammer), 6);
    }
    LocalHttpServer silent;
    // The server would hold its answer for 5 s, while the client gives up after 0.3 s.
    silent.Hold(kConfigPath, Document(9), std::chrono::seconds(5));
    silent.Start();
    WebRun run(dir.path);
    // The first run cached Document(6) in this folder. Without the removal before Start, the
    // timeout would fall back to 6 hammers instead of the default 2.
    fs::remove(dir.path / kConfigCacheName);
    run.Start(silent.Base(), 0.3);
    ASSERT_TRUE(run.Opened());
    EXPECT_EQ(StockOf(PropKind::Hammer), 2);
    EXPECT_EQ(silent.HeldAnswered(), 0);
}

TEST(RemoteConfig, DiagnosticFetchReadsTheSameDocument) {
    TempDir dir;
    LocalHttpServer server;
    server.Answer(kConfigPath, Document(5));
    server.Start();
    WebRun run(dir.path);
    run.Start(server.Base());
    ASSERT_TRUE(run.Opened());
    // The component fetches on its own inside a game that is already open, so its request comes on
    // top of the one at startup: two in all.
    auto& check = run.game->Scene().Root().AddChild("Connet").AddComponent<Connet>();
    ASSERT_TRUE(run.RunUntil([&] { return check.finished; }));
    EXPECT_EQ(check.root.redPacketConfig.starBlastInterval, 12);
    EXPECT_EQ(server.Requests(kConfigPath), 2);
}

struct TimeRun : WebRun {
    using WebRun::WebRun;
    void StartWithTime(const std::string& timeUrl, double timeout = 3) {
        GameOptions options;
        options.timeServiceUrl = timeUrl;
        options.webTimeoutSeconds = timeout;
        StartUp(options);
    }
    // The probe is made on first use because it needs the scene, which is there once the game has
    // started; later calls get the same one.
    ServiceProbe& Probe() {
        if (!probe_) probe_ = &ServiceProbe::On(game->Scene());
        return *probe_;
    }

private:
    ServiceProbe* probe_ = nullptr;
};

TEST(ServerTimeOverHttp, NewDayByTheServiceAndAFallbackWhenItIsTooSlow) {
    TempDir dir;
    LocalHttpServer server;
    // sysTime1 holds no date, so the expected days can come only from sysTime2.
    server.Answer("/march", R"({"sysTime2":"2024-03-05 10:00:00","sysTime1":"x"})");
    server.Answer("/april", R"({"sysTime2":"2024-04-05 09:00:00","sysTime1":"x"})");
    server.Hold("/slow", R"({"sysTime2":"2030-01-01 00:00:00"})", std::chrono::seconds(5));
    server.Start();
    {
        TimeRun run(dir.path);
        run.StartWithTime(server.Url("/march"));
        auto& probe = run.Probe();
        // The first answer finds no stored day and counts as new; the second gives the same date
        // and does not.
        for (bool expected : {true, false}) {
            probe.NewDay("Now");
            // RunUntil looks at done before its first frame, so each wait relies on the probe's
            // request clearing the old result.
            ASSERT_TRUE(run.RunUntil([&] { return probe.done; }));
            EXPECT_EQ(probe.newDay, expected);
        }
        run.Prefs().SetText("ServerTimeNow", "2024-03-05");
    }
    {
        TimeRun run(dir.path);
        run.Prefs().SetText("ServerTimeNow", "2024-03-05");
        // Both dates fall on the 5th, so a comparison of the day number alone would miss the
        // change from 2024-03-05 to 2024-04-05.
        run.StartWithTime(server.Url("/april"));
        auto& probe = run.Probe();
        probe.NewDay("Now");
        ASSERT_TRUE(run.RunUntil([&] { return probe.done; }));
        EXPECT_TRUE(probe.newDay);
    }
    TimeRun run(dir.path);
    run.StartWithTime(server.Url("/slow"), 0.3);
    run.services.Manual()->Set(plat::MakeDateTime(2024, 6, 1, 12, 0, 0));
    auto& probe = run.Probe();
    probe.NewDay("Now");
    run.Frames(30);
    EXPECT_FALSE(probe.done);
    ASSERT_TRUE(run.RunUntil([&] { return probe.done; }));
    EXPECT_FALSE(probe.newDay);
    probe.TimeText();
    ASSERT_TRUE(run.RunUntil([&] { return probe.done; }));
    EXPECT_EQ(probe.text.substr(0, 10), "2024-06-01");
    EXPECT_EQ(server.HeldAnswered(), 0);
}

}  // namespace
}  // namespace gp

namespace gp {
namespace {

// Every configured value has a cap near its default; the pairs name one value out of its
// cap (or just inside it) in an otherwise good document.
TEST(RemoteConfig, EachCapRefusesTheWholeDocument) {
    struct Case {
        std::vector<std::string> path;
        json value;
        bool accepted;
    };
    const std::vector<Case> cases{
        {{"redPacketConfig", "firstReward"}, 200, true},
        {{"redPacketConfig", "firstReward"}, 201, false},
        {{"redPacketConfig", "firstReward"}, -1, false},
        {{"redPacketConfig", "rewardConfig", "0", "upper"}, 10, true},
        {{"redPacketConfig", "rewardConfig", "0", "upper"}, 1000000, false},
        {{"redPacketConfig", "rewardConfig", "3", "lower"}, 10.5, false},
        {{"redPacketConfig", "rewardConfig", "1", "lower"}, 5, false},  // above its upper (4.5)
        {{"redPacketConfig", "rewardConfig", "2", "rewardLimit"}, 300, true},
        {{"redPacketConfig", "rewardConfig", "2", "rewardLimit"}, 301, false},
        {{"redPacketConfig", "rewardConfig", "0", "rewardLimit"}, -1, false},
        {{"redPacketConfig", "withdrawalConfig", "0"}, 9, false},
        {{"redPacketConfig", "withdrawalConfig", "3"}, 1000, true},
        {{"redPacketConfig", "withdrawalConfig", "3"}, 1001, false},
        {{"redPacketConfig", "starBlastInterval"}, 0, false},
        {{"redPacketConfig", "starBlastInterval"}, 601, false},
        {{"levelConfig", "p1"}, 10001, false},
        {{"levelConfig", "p2"}, -1, false},
        {{"levelConfig", "p3"}, 1001, false},
        {{"ad", "interstitial"}, 0, false},
        {{"itemconfig", "hammer", "initial"}, 20, true},
        {{"itemconfig", "hammer", "initial"}, 21, false},
        {{"itemconfig", "reset", "initial"}, INT_MIN, false},
        {{"itemconfig", "changecolor", "interval"}, 29, false},
        {{"itemconfig", "reset", "interval"}, 24 * 3600 + 1, false},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps the changed value the only difference from a good document.
        json doc = json::parse(Document(7));
        json* at = &doc;
        for (const std::string& step : c.path) {
            // The same step text serves as a key in an object and as an index in an array:
            // rewardConfig, 3, lower reaches the fourth tier. The operator[] of a mutable object
            // inserts an unknown key silently, so paths must match the keys of Document exactly.
            at = at->is_array() ? &(*at)[static_cast<std::size_t>(std::stoi(step))] : &(*at)[step];
        }
        *at = c.value;
        auto root = ParseRoot(doc.dump());
        // Parsing must succeed even for values out of range; refusing them is left to CheckRanges.
        ASSERT_TRUE(root) << doc.dump();
        EXPECT_EQ(CheckRanges(*root), c.accepted) << json(c.path).dump() << " = " << c.value.dump();
    }
    auto defaults = ParseRoot(Document(2));
    ASSERT_TRUE(defaults);
    EXPECT_TRUE(CheckRanges(*defaults));
}

// A refused answer is neither applied nor cached: the last good cache is used instead; a
// refused cache leaves the defaults.
TEST(RemoteConfig, ARefusedDocumentIsNotAppliedNorCached) {
    TempDir dir;
    const std::string good = Document(5);
    ASSERT_TRUE(plat::FileStore(dir.path).WriteTextAtomic(kConfigCacheName, good + "\n"));
    json million = json::parse(Document(7));
    // Lower equals upper here, so what this tier breaks is the cap and not the order of the two.
    million["redPacketConfig"]["rewardConfig"][0] = {{"upper", 1000000}, {"lower", 1000000}, {"rewardLimit", 66}};
    LocalHttpServer server;
    // The explicit length of 8 keeps the zero byte and the seven letters after it; built from the
    // literal alone the string would be empty. A complete document with 9 hammers stands before
    // it, so a reader that stopped at the zero byte would show 9.
    server.Answer("/nul" + std::string(kConfigPath), Document(9) + std::string("\0garbage", 8));
    server.Answer("/million" + std::string(kConfigPath), million.dump());
    server.Start();

    for (const char* path : {"/nul", "/million"}) {
        WebRun run(dir.path);
        run.Start(server.Base() + path);
        ASSERT_TRUE(run.Opened()) << path;
        EXPECT_EQ(StockOf(PropKind::Hammer), 5) << path;
        EXPECT_FLOAT_EQ(Figure<float>("upper1"), 3.5f) << path;
        EXPECT_FLOAT_EQ(Figure<float>("lower1"), 0.5f) << path;
        EXPECT_EQ(StarMainMenuView::Instance.Get()->meiRiFenHongDate, "") << path;
        EXPECT_EQ(CacheText(dir.path), good + "\n") << path;
    }

    // A cache that breaks a cap (written by an older build) is not used either.
    ASSERT_TRUE(plat::FileStore(dir.path).WriteTextAtomic(kConfigCacheName, million.dump() + "\n"));
    WebRun offline(dir.path);
    offline.Start(ClosedAddress());
    ASSERT_TRUE(offline.Opened());
    EXPECT_FLOAT_EQ(Figure<float>("upper1"), 2);
    EXPECT_FLOAT_EQ(Figure<float>("lower1"), 1);
    // A refused cache is dropped as a whole: the hammer is back to the default 2, though the 7 in
    // that document was within its own cap.
    EXPECT_EQ(StockOf(PropKind::Hammer), 2);
}

}  // namespace
}  // namespace gp

namespace gp {
namespace {

// While the configuration is awaited, the driver's game time runs no faster than the wall
// clock: an answer that takes a second arrives within the three seconds a script waits, as it
// would on a device. Without that, the three seconds of game time are over long before it.
TEST(HeadlessPacing, AnAnswerInFlightArrivesWithinTheGameTimeAScriptWaits) {
    TempDir dir;
    LocalHttpServer server;
    server.Hold(kConfigPath, Document(5), std::chrono::seconds(1));  // answers after 1 s
    server.Start();
    DriverOptions options;
    options.dataDir = dir.path;
    options.configHost = server.Base();
    // Of the three commands state is the one that prints, hence a single line, and its 5 hammers
    // can come only from the held document.
    auto lines = testing::RunDriverScript(options, "start\nwait 3\nstate\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0]["view"].is_null()) << "the game view was not open after 3 s of game time";
    EXPECT_EQ(lines[0]["T"]["deleteStar"], 5);
}

}  // namespace
}  // namespace gp
