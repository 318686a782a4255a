// The desktop's Java host (the host class in the JVM, forwarding to the simulated host), the
// host check against both hosts and against broken ones, game flows over --host jni beside
// the same flows over the simulated host, and games on a host that throws or is missing.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "JvmForTests.h"
#include "automation/HeadlessDriver.h"
#include "automation/HostCheck.h"
#include "game/DriverScript.h"
#include "host/HostStore.h"
#include "platform/jni/JniHostBridge.h"
#include "platform/support/TempDir.h"

namespace gp {
namespace {

using nlohmann::json;
using plat::testing::TempDir;

class JavaHostTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(plat::jni::testing::StartTestJvm(), nullptr); }
};

std::string LastLine(const std::string& text) {
    std::string last, line;
    std::istringstream in(text);
    while (std::getline(in, line)) last = line;
    return last;
}

TEST_F(JavaHostTest, TheHostCheckPassesAgainstBothHostsAlike) {
    std::ostringstream local, jni;
    EXPECT_EQ(RunHostCheck(HostKind::Local, local), 0) << local.str();
    EXPECT_EQ(RunHostCheck(HostKind::Jni, jni), 0) << jni.str();
    EXPECT_EQ(LastLine(jni.str()), "36 passed, 0 failed");
    // One source of behaviour: the same answers and messages, method by method.
    EXPECT_EQ(jni.str(), local.str());
}

// A host that answers what it is told to, and fails where it is told to.
class ScriptedHost final : public plat::HostBridge {
public:
    plat::HostResult CallStatic(std::string_view, std::string_view method, std::vector<plat::HostArg>) override {
        last_ = plat::HostFailure::None;
        // The tier state comes, but with two tiers; nothing else ever comes.
        if (method == "getTaskState") PostMessage({"TiXianPanel", "onTaskCallBack", R"({"TxTask":[{"CurMoney":30},{"CurMoney":50}]})"});
        if (auto f = failures.find(std::string(method)); f != failures.end()) last_ = f->second;
        if (auto a = answers.find(std::string(method)); a != answers.end()) return a->second;
        return {};
    }
    bool CreateInstance(std::string_view) override { return true; }
    plat::HostFailure LastFailure() const override { return last_; }

    std::map<std::string, plat::HostResult> answers;
    std::map<std::string, plat::HostFailure> failures;

private:
    plat::HostFailure last_ = plat::HostFailure::None;
};

TEST(HostCheck, FindsWrongKindsMissingAnswersAndExceptions) {
    ScriptedHost host;
    host.answers = {{"getNumber", 5},          {"getCoins", std::string("12.5")}, {"IsLow", std::string("yes")},
                    {"getFirstTxVideoCount", 2}, {"newTaskCompleted", std::string("true")}, {"isCarpPlayable", std::string("suss")},
                    {"isHbAvailable", std::string("true")}, {"getHbState", std::string("1")},
                    {"getAppInfo", std::string("app,not base64!")}, {"Vibrate", true}};
    host.failures = {{"logoutWX", plat::HostFailure::Threw}, {"closeEvent", plat::HostFailure::MissingMethod}};
    int ticks = 0;
    const auto rows = CheckHost(host, [&](double) { ++ticks; });
    std::map<std::string, std::string> status;
    for (const auto& r : rows) status[r.method] = r.status;
    const std::map<std::string, std::string> expected = {
        {"getNumber", "wrong kind"},    {"getCoins", "wrong kind"},      {"IsLow", "wrong kind"},
        {"getFirstTxVideoCount", "answered"}, {"getAppInfo", "wrong kind"}, {"Vibrate", "wrong kind"},
        {"getTaskState", "wrong kind"},    {"playRewardedVideo", "missing"}, {"wxtx", "missing"},
        {"showVideo", "missing"},       {"logoutWX", "threw"},            {"closeEvent", "missing"},
        {"setVideoListener", "answered"}};
    for (const auto& [method, want] : expected) EXPECT_EQ(status[method], want) << method;
    EXPECT_GT(ticks, 0);
    std::ostringstream out;
    EXPECT_EQ(PrintHostCheck(rows, out), 1);
    int failed = 0;
    for (const auto& r : rows) failed += !r.passed();
    EXPECT_EQ(LastLine(out.str()), std::to_string(rows.size() - failed) + " passed, " + std::to_string(failed) + " failed");
    // The tiers came but were wrong: the row says what was wrong with them.
    for (const auto& r : rows) {
        if (r.method == "getTaskState") {
            EXPECT_NE(r.detail.find("2 tiers, not 6"), std::string::npos) << r.detail;
        }
    }
}

// The JNI bridge, but every call goes to another class of the test JVM.
class RenamedHost final : public plat::HostBridge {
public:
    explicit RenamedHost(std::string className) : className_(std::move(className)) {}
    plat::HostResult CallStatic(std::string_view, std::string_view method, std::vector<plat::HostArg> args) override {
        return bridge_.CallStatic(className_, method, std::move(args));
    }
    bool CreateInstance(std::string_view) override { return bridge_.CreateInstance(className_); }
    plat::HostFailure LastFailure() const override { return bridge_.LastFailure(); }

private:
    std::string className_;
    plat::jni::JniHostBridge bridge_;
};

TEST_F(JavaHostTest, TheHostCheckTellsAThrowingJavaMethodFromAMissingOne) {
    RenamedHost host("com.glintpop.test.ThrowingHost");
    std::map<std::string, std::string> status;
    for (const auto& r : CheckHost(host, [](double) {})) status[r.method] = r.status;
    EXPECT_EQ(status["new VessiqRequest()"], "answered");
    EXPECT_EQ(status["getNumber"], "threw");
    EXPECT_EQ(status["IsLow"], "threw");
    EXPECT_EQ(status["playRewardedVideo"], "threw");
    EXPECT_EQ(status["getCoins"], "missing");
    EXPECT_EQ(status["setVideoListener"], "missing");
    RenamedHost nowhere("com.glintpop.test.Nowhere");
    for (const auto& r : CheckHost(nowhere, [](double) {})) EXPECT_EQ(r.status, "missing") << r.method;
}

// Runs `script` headless over both hosts, each on a fresh data folder prepared by `prepare`,
// and hands back the two outputs (local, then jni), without the lines of optional taps. The
// start red packet was taken before; the install offer, where it shows, is closed first.
std::array<std::vector<json>, 2> OverBothHosts(const std::string& script,
                                               const std::function<void(const std::filesystem::path&)>& prepare = {}) {
    std::array<std::vector<json>, 2> outputs;
    const char* kinds[] = {"local", "jni"};
    for (int i = 0; i < 2; ++i) {
        TempDir dir;
        if (prepare) prepare(dir.path());
        DriverOptions options;
        options.dataDir = dir.path();
        options.host = kinds[i];
        outputs[static_cast<std::size_t>(i)] = testing::WithoutTaps(testing::RunDriverScript(options, script));
    }
    return outputs;
}

TEST_F(JavaHostTest, ARewardedVideoPaysTheSameCoinsOverTheJavaHost) {
    // The lucky turntable asks for a video of type 2; the host pays it as a coin result,
    // which the game stores and spins the wheel with.
    const auto [local, jni] = OverBothHosts(
        "pref-int GiveHB 1\nstart\ntap-optional InstallPanel/closeBtn\nwait 1\n"
        "tap OpenLuckyTurntable\nwait 1\ntap LuckyTurntable/main/btnStart\nwait 12\n"
        "pref ChangeNum\npref PlayerGold\ncalls\nstate\n");
    ASSERT_EQ(jni.size(), 4u);
    EXPECT_EQ(jni, local);
    EXPECT_EQ(jni[0]["value"], 9);
    EXPECT_GT(jni[1]["value"].get<int>(), 0);
    EXPECT_NE(jni[2].dump().find(R"({"args":[2],"method":"playRewardedVideo"})"), std::string::npos) << jni[2].dump();
}

TEST_F(JavaHostTest, AWithdrawalPaysTheSameOverTheJavaHost) {
    const auto [local, jni] = OverBothHosts(
        "pref-int GiveHB 1\nstart\ntap-optional InstallPanel/closeBtn\nwait 1\ntap goTiXian\nwait 1\ntap TiXianPanel/NewTxTogItme0\ntap tixian_btn\nwait 1\n"
        "dump tXSussPanel/body/title\ndump TiXianPanel/balanceCard/yuanTxt\npref isOneTiXian\ncalls\n",
        [](const std::filesystem::path& dir) { host::HostStore(dir).AddCoins(5000); });
    ASSERT_EQ(jni.size(), 4u);
    EXPECT_EQ(jni, local);
    EXPECT_EQ(jni[0]["text"], "提现成功");
    EXPECT_EQ(jni[1]["text"], "0.2");
    EXPECT_EQ(jni[2]["value"], "true");
}

TEST_F(JavaHostTest, TheHostsAnswersComeFromAThreadOfItsOwn) {
    // Answers reach the game's queue through GameMessages.sendMessage, which the desktop host
    // calls on its answer thread only: a message posted on this thread would be missing.
    TempDir dir;
    auto services = ServiceSet::ForDataDir(dir.path(), 1, true, {}, HostKind::Jni);
    services.host->CallStatic(host::kHostClassName, "getTxRecord", {std::string("TiXianPanel")});
    EXPECT_TRUE(services.Simulated()->DrainMessages().empty());
    services.Simulated()->Tick(1);
    EXPECT_EQ(services.host->DrainMessages(), (std::vector<plat::HostMessage>{{"TiXianPanel", "onRecordCallBack", ""}}));
}

// Runs the headless program on a host jar of the tests' own; answers its output and log.
struct HeadlessRun {
    int status;
    std::string out;
    std::string log;
};
HeadlessRun Headless(const std::string& jar, const std::string& script, const std::string& options = "") {
    TempDir dir;
    const auto scriptFile = dir.path() / "script.txt";
    std::ofstream(scriptFile) << script;
    const std::string command = "ASAN_OPTIONS=" GLINTPOP_JVM_ASAN_OPTIONS " GLINTPOP_HOST_JAR=" + jar + " " GLINTPOP_BINARY_DIR "/glintpop-headless --host jni " + options + " --data-dir " +
                                (dir.path() / "data").string() + " --script " + scriptFile.string() + " 2>" +
                                (dir.path() / "log.txt").string();
    HeadlessRun run{0, {}, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    run.status = WEXITSTATUS(::pclose(pipe));
    std::ifstream logFile(dir.path() / "log.txt");
    run.log.assign(std::istreambuf_iterator<char>(logFile), {});
    return run;
}

const char* kPlayABoard = "start\nwait 2\nbot 80\nwait 5\nstate\n";
// A host that never answers leaves the level-pass red packet waiting for its video for good
// (both its buttons ask for one); test mode grants there without a video, so the bot can go on
// to the next board and show that the broken host stopped nothing else.
const char* kGrantWithoutVideos = "--test-mode";

void ExpectABoardPlayed(const HeadlessRun& run) {
    ASSERT_EQ(run.status, 0) << run.out << run.log;
    const json state = json::parse(LastLine(run.out));
    EXPECT_GT(state["T"]["level"].get<int>() + (state["view"]["isGameOver"].get<bool>() ? 1 : 0), 1) << state.dump();
}

TEST(JavaHostFaults, EveryCallOfALongGameFindsItsJavaMethod) {
    // The Java signatures match the arguments the game sends: nothing is missing or thrown.
    const HeadlessRun run = Headless(GLINTPOP_BINARY_DIR "/glintpop-host.jar", "start\nwait 2\nbot 200\nwait 5\nstate\n");
    ExpectABoardPlayed(run);
    for (const char* fault : {"no method", "no class", "threw", "not static"}) {
        EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << "\n" << run.log;
    }
}

TEST(JavaHostFaults, AGameOnAThrowingHostPlaysOn) {
    const HeadlessRun run = Headless(GLINTPOP_BINARY_DIR "/tests/glintpop-faulty-host.jar:" GLINTPOP_BINARY_DIR "/glintpop-messages.jar", kPlayABoard, kGrantWithoutVideos);
    ExpectABoardPlayed(run);
    for (const char* line : {"VessiqRequest.setCoinsChangeListener threw java.lang.IllegalStateException: no wallet",
                             "VessiqRequest.openGame threw java.lang.RuntimeException: not ready",
                             "VessiqRequest.Vibrate threw java.lang.SecurityException"}) {
        EXPECT_NE(run.log.find(line), std::string::npos) << line << "\n" << run.log;
    }
    // Each broken method is logged once, however often the game calls it (Vibrate: every star).
    std::size_t count = 0;
    for (auto at = run.log.find("Vibrate threw"); at != std::string::npos; at = run.log.find("Vibrate threw", at + 1)) ++count;
    EXPECT_EQ(count, 1u);
    EXPECT_NE(run.log.find("no method com.brindlecove.pipfield.api.VessiqRequest.setRewardRecordCallback(String)"),
              std::string::npos);
}

TEST(JavaHostFaults, AGameWithNoHostClassPlaysOn) {
    const HeadlessRun run = Headless(GLINTPOP_BINARY_DIR "/glintpop-messages.jar", kPlayABoard, kGrantWithoutVideos);
    ExpectABoardPlayed(run);
    std::size_t count = 0;
    for (auto at = run.log.find("no class"); at != std::string::npos; at = run.log.find("no class", at + 1)) ++count;
    EXPECT_EQ(count, 1u) << run.log;
}

TEST(JavaHostFaults, AMissingJvmOrJarIsACleanError) {
    const HeadlessRun run = Headless("/nonexistent/host.jar", "start\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("the host jar /nonexistent/host.jar is missing"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace gp
