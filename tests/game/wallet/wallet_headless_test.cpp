// The withdrawal flow through the headless driver against the simulated host: open the
// panel, feed a tier state, pick a tier, withdraw, and read the panel and the host calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "game/DriverScript.h"
#include "automation/HeadlessDriver.h"
#include "host/HostStore.h"

namespace gp::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("glintpop-wallet-" + std::to_string(::getpid()) + "-" +
                                                 std::to_string(std::random_device{}()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

std::vector<json> RunDriver(const fs::path& dataDir, const std::string& script) {
    DriverOptions options;
    options.dataDir = dataDir;
    return RunDriverScript(options, script);
}

TEST(WalletHeadless, AScriptWithdrawsTheLowestTierFromTheSimulatedWallet) {
    TempDir dir;
    host::HostStore(dir.path).AddCoins(5000);  // 50 fen in the host's wallet
    // The start red packet taken before; the install offer, when it shows, is closed first.
    auto lines = WithoutTaps(RunDriver(dir.path,
                     "pref-int GiveHB 1\n"
                     "start\n"
                     "tap-optional InstallPanel/closeBtn\nwait 1\n"
                     "tap goTiXian\n"
                     "wait 0.5\n"
                     R"(host TiXianPanel onTaskCallBack {"TxTask":[{"CurMoney":30,"getRemainTimes":3},)"
                     R"({"CurMoney":50,"getRemainTimes":1}]})"
                     "\n"
                     "dump TiXianPanel/NewTxTogItme5/badge\n"
                     "dump TiXianPanel/NewTxTogItme1\n"
                     "dump TiXianPanel/balanceCard/yuanTxt\n"
                     "tap TiXianPanel/NewTxTogItme0\n"
                     "calls\n"
                     "tap tixian_btn\n"
                     "wait 1\n"
                     "dump tXSussPanel/body/title\n"
                     "dump TiXianPanel/balanceCard/yuanTxt\n"
                     "calls\n"
                     "pref isOneTiXian\n"));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_TRUE(lines[0]["active"]);
    EXPECT_EQ(lines[0]["children"][0]["text"], "明日再来提现");  // no 2000-fen tier in the state
    for (const auto& child : lines[1]["children"]) {
        if (child["name"] == "badge") {
            EXPECT_FALSE(child["active"]);  // one left: no badge
        }
    }
    EXPECT_EQ(lines[2]["text"], "0.5");
    EXPECT_EQ(lines[4]["text"], "提现成功");
    EXPECT_EQ(lines[5]["text"], "0.2");
    bool sent = false;
    for (const auto& call : lines[6]["calls"]) {
        if (call["method"] == "wxtx") {
            EXPECT_EQ(call["args"][0], "TiXianPanel,30,6");
            EXPECT_FALSE(sent) << "sent twice";
            sent = true;
        }
    }
    EXPECT_TRUE(sent);
    EXPECT_EQ(lines[7]["value"], "true");
}

}  // namespace
}  // namespace gp::testing
