// The headless driver end to end: scripted runs on a data folder, resuming a stored game, and
// starting again after the process was killed at a random moment of play.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "automation/HeadlessDriver.h"
#include "game/DriverScript.h"

namespace gp::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("glintpop-test-" + std::to_string(::getpid()) + "-" +
                                                 std::to_string(std::random_device{}()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

// Runs a script in this process; returns the JSON lines it printed.
std::vector<json> RunScript(const fs::path& dataDir, const std::string& script, int* status = nullptr) {
    DriverOptions options;
    options.dataDir = dataDir;
    std::istringstream in(script);
    std::ostringstream out;
    int code = RunHeadless(options, in, out);
    if (status) *status = code;
    std::vector<json> lines;
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) lines.push_back(json::parse(line));
    return lines;
}

TEST(Headless, ScriptedRunThenResumeOnTheSameData) {
    TempDir dir;
    auto first = RunScript(dir.path, "start\nwait 6\ntap StartGiveHBView/Btn\nwait 1\nstar 0 0\nwait 3\nboard\nstate\n");
    ASSERT_EQ(first.size(), 2u);
    int score = first[1]["view"]["score"];
    EXPECT_GT(score, 0);
    EXPECT_EQ(first[1]["view"]["level"], 1);

    // The second start shows the day's sign-in and the install offer over the resume prompt.
    auto second = WithoutTaps(RunScript(dir.path, "start\n" + kResumeAsAPlayer + "wait 6\nboard\nstate\n"));
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]["board"], first[0]["board"]);
    EXPECT_EQ(second[1]["view"]["score"], score);
    EXPECT_EQ(second[1]["view"]["level"], 1);
}

TEST(Headless, InvalidCommandsPrintAnErrorAndEndWithStatusTwo) {
    TempDir dir;
    const std::string runaway = "start\n" + std::string(100000, 'x') + "\n";
    struct Case {
        std::string script;
        std::string error;  // what the message starts with; empty: any
    };
    const std::vector<Case> cases{
        {"start\nfly away\n", "unknown command: fly"},
        {"start\nstar 11 0\n", "usage: star"},
        {"start\ntap NoSuchButton\n", ""},
        {"wait -1\n", "usage: wait"},
        {"start\n\xff\xfe\n", "the line is not valid UTF-8"},
        {"start\nstar 1 2 3\n", "usage: star"},
        {"start\nwait 1 2\n", "usage: wait"},
        {"start\nstate now\n", "usage: state"},
        {"start\nwait 1e12\n", "wait: at most a day"},
        {"start\nframes 999999999\n", "frames: at most a day"},
        {"start\nbot 100000000\n", "bot: at most a million"},
        {"start\nbot 3 largest extra\n", "usage: bot"},
    };
    for (const Case& c : cases) {
        int status = 0;
        auto lines = RunScript(dir.path, c.script, &status);
        EXPECT_EQ(status, 2) << c.script;
        ASSERT_FALSE(lines.empty()) << c.script;
        ASSERT_TRUE(lines.back().contains("error")) << c.script;
        EXPECT_TRUE(lines.back()["error"].get<std::string>().starts_with(c.error)) << lines.back();
    }
    int status = 0;
    auto lines = RunScript(dir.path, runaway, &status);
    EXPECT_EQ(status, 2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(lines[0]["error"].get<std::string>().size(), 230u) << "a runaway line is echoed whole";
}

TEST(Headless, AStarUnderAPanelIsNotPressedAsIfThePanelWereNotThere) {
    TempDir dir;
    int status = 0;
    auto lines = RunScript(dir.path, "start\nwait 6\ntap StartGiveHBView/Btn\nwait 1\ntap OpenSetting\nwait 1\nstar 0 9\n", &status);
    EXPECT_EQ(status, 2);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["error"], "covered by StarSettingView");
}

// tap presses what a finger at the control's centre would reach, and says why not otherwise;
// press keeps the old press by name.
TEST(Headless, TapPressesOnlyWhereAFingerWouldLand) {
    TempDir dir;
    // The install offer and the settings panel both have a closeBtn; the settings panel,
    // opened by name over the offer, covers the offer's.
    auto lines = RunScript(dir.path,
                           "pref-int GiveHB 1\nstart\n"
                           "tap-optional Btn\n"                     // the start red packet: not here
                           "tap-optional StarGameMainView/tipWindow\n"
                           "tap-optional StarGameMainView/tipWindow/tipText\n"
                           "tap-optional OpenSetting\n"
                           "press OpenSetting\nwait 1\n"
                           "tap-optional closeBtn\n"
                           "tap-optional InstallPanel/closeBtn\n"
                           "tap-optional StarSettingView/closeBtn\nwait 1\n"
                           "tap-optional InstallPanel/closeBtn\n"
                           "tap NoSuchButton\n");
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0]["why"], "no object named Btn");
    EXPECT_EQ(lines[1]["why"], "tipWindow is inactive");
    EXPECT_EQ(lines[2]["why"], "tipText is inactive");
    EXPECT_EQ(lines[3]["why"], "covered by InstallPanel");
    EXPECT_EQ(lines[4]["why"], "closeBtn names 2 objects: InstallPanel/body/closeBtn, StarSettingView/main/closeBtn");
    EXPECT_EQ(lines[5]["why"], "covered by StarSettingView");
    EXPECT_EQ(lines[6], (json{{"tapped", true}}));
    EXPECT_EQ(lines[7], (json{{"tapped", true}}));
    EXPECT_EQ(lines[8]["error"], "no object named NoSuchButton");

    // Art that is no control, and a control under a piece of its own panel.
    lines = RunScript(dir.path, "start\nwait 1\ntap-optional MeiRiQianDao/main\ntap-optional MeiRiQianDao/dimmer\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["why"], "main takes no presses");
    EXPECT_EQ(lines[1]["why"], "dimmer takes no presses");
}

// `back` is the window's back key: it closes the panel on top by its close control, whatever
// that control is named (the withdrawal screen's is "back_btn"), and on the bare game screen
// asks before leaving; confirmed, the game leaves through its quit path.
TEST(Headless, BackClosesThePanelOnTopThenAsksBeforeLeaving) {
    TempDir dir;
    auto lines = RunScript(dir.path,
                           "pref-int GiveHB 1\npref-int StartGuild 1\npref-int NewplayerGuildNum 1\n"
                           "start\ntap-optional InstallPanel/closeBtn\nwait 1\n"
                           "tap goTiXian\nwait 1\n"
                           "back\nwait 1\ndump TiXianPanel\n"
                           "back\nwait 1\ndump QuitConfirmPanel\n"
                           "tap QuitConfirmPanel/QuitGame\nstate\n");
    ASSERT_EQ(lines.size(), 3u) << "the script goes on after the game has left";
    EXPECT_EQ(lines[1]["active"], false) << "the withdrawal screen stays open on the back key";
    EXPECT_EQ(lines[2]["active"], true);
    EXPECT_FALSE(RunScript(dir.path, "pref LastTime\n")[0]["value"].is_null()) << "left without the quit path";
}

// `quit` leaves as a player does: the quit path stores the moment of leaving.
TEST(Headless, QuitRunsThePlayersQuitPath) {
    TempDir dir;
    RunScript(dir.path, "start\nwait 1\nquit\n");
    auto lines = RunScript(dir.path, "pref LastTime\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0]["value"].is_null()) << "quit stored no LastTime";
    // Without `quit` the script's end is no quit: nothing is stored (as after a kill).
    TempDir other;
    RunScript(other.path, "start\nwait 1\n");
    EXPECT_TRUE(RunScript(other.path, "pref LastTime\n")[0]["value"].is_null());
}

// The escaped forms deliver the bytes their escapes stand for; a bad escape is an error.
TEST(Headless, EscapedHostTextAndPreferencesCarryAnyBytes) {
    TempDir dir;
    auto lines = RunScript(dir.path,
                           "pref-text-escaped Probe a\\0b\\xffc\\nd\\\\e\\x41\n"
                           "pref-text UserName player\n"
                           "host-escaped WeChatCallBack wxCallBack e\\x78it\n"  // "exit": logs out
                           "pref Probe\npref UserName\n");
    ASSERT_EQ(lines.size(), 2u);
    // Printed with the invalid byte replaced; the NUL and the rest as stored.
    EXPECT_EQ(lines[0]["value"], std::string("a\0b\xEF\xBF\xBD" "c\nd\\eA", 12));
    EXPECT_EQ(lines[1]["value"], "");

    for (const std::string bad : {"\\q", "\\x4", "\\xZZ", "abc\\"}) {
        int status = 0;
        auto refused = RunScript(dir.path, "pref-text-escaped Probe " + bad + "\n", &status);
        EXPECT_EQ(status, 2) << bad;
        ASSERT_EQ(refused.size(), 1u) << bad;
        EXPECT_TRUE(refused[0]["error"].get<std::string>().starts_with("bad escape")) << refused[0];
        refused = RunScript(dir.path, "host-escaped WeChatCallBack wxCallBack " + bad + "\n", &status);
        EXPECT_EQ(status, 2) << bad;
    }
}

TEST(Headless, DumpShowsAnInactiveObjectToo) {
    TempDir dir;
    auto lines = RunScript(dir.path, "start\nwait 1\ndump tipWindow\ndump StarGameMainView/tipWindow\n");
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_EQ(line["name"], "tipWindow");
        EXPECT_EQ(line["active"], false);
    }
}

TEST(Headless, ScriptAndDataFolderProblemsNameWhatIsWrong) {
    TempDir dir;
    const fs::path file = dir.path / "not-a-folder";
    { std::ofstream(file) << "x"; }
    struct Case {
        std::optional<fs::path> dataDir;
        std::string script;
        std::string error;
    };
    const std::vector<Case> cases{
        {dir.path / "data", dir.path.string(), "--script " + dir.path.string() + " is a folder, not a script"},
        {dir.path / "data", (dir.path / "missing.txt").string(), "cannot read the script " + (dir.path / "missing.txt").string()},
        {file, "", "--data-dir " + file.string() + " is not a folder"},
    };
    for (const Case& c : cases) {
        DriverOptions options;
        options.dataDir = c.dataDir;
        std::istringstream in("quit\n");
        std::ostringstream out;
        EXPECT_EQ(RunHeadlessFrom(options, c.script, in, out), 2) << c.error;
        EXPECT_EQ(json::parse(out.str())["error"], c.error);
    }
}

// A valid board: colours 0..4, no star above an empty cell, no empty column left of a star.
void ExpectSettledBoard(const json& board) {
    ASSERT_EQ(board.size(), 10u);
    bool emptyColumnSeen = false;
    for (int x = 0; x < 10; ++x) {
        bool starSeen = false, columnHasStar = false;
        for (int y = 0; y < 10; ++y) {
            int c = board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            ASSERT_GE(c, -1);
            ASSERT_LE(c, 4);
            if (c >= 0) starSeen = columnHasStar = true;
            else EXPECT_FALSE(starSeen) << "a star floats above (" << x << "," << y << ")";
        }
        if (columnHasStar) EXPECT_FALSE(emptyColumnSeen) << "column " << x << " was not closed";
        else emptyColumnSeen = true;
    }
}

TEST(Headless, KilledAtRandomMomentsItOpensCleanlyOnAStoredGame) {
    const std::string binary = std::string(GLINTPOP_BINARY_DIR) + "/glintpop-headless";
    ASSERT_TRUE(fs::exists(binary)) << binary;
    TempDir dir;
    std::mt19937 rng(7);
    for (int round = 0; round < 8; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::dup2(pipeFds[0], STDIN_FILENO);
            ::close(pipeFds[1]);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            std::string dataDir = dir.path.string();
            std::string seed = std::to_string(round + 1);
            ::execl(binary.c_str(), binary.c_str(), "--data-dir", dataDir.c_str(), "--seed", seed.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(pipeFds[0]);
        std::string script = "start\ntap-optional ContinueGameView/continueBtn\nbot 5000 random\n";
        ASSERT_EQ(::write(pipeFds[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
        ::usleep(std::uniform_int_distribution<useconds_t>(50'000, 600'000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFds[1]);

        auto lines = WithoutTaps(
            RunScript(dir.path, "start\n" + kResumeAsAPlayer + "wait 8\nboard\nstate\npref Score\npref Level\n"));
        ASSERT_EQ(lines.size(), 4u) << "round " << round;
        ExpectSettledBoard(lines[0]["board"]);
        const json& view = lines[1]["view"];
        int storedScore = lines[2]["value"].is_null() ? 0 : lines[2]["value"].get<int>();
        int storedLevel = lines[3]["value"].is_null() ? 1 : lines[3]["value"].get<int>();
        EXPECT_EQ(view["score"], storedScore) << "round " << round;
        EXPECT_EQ(view["level"], storedLevel) << "round " << round;
    }
}

}  // namespace
}  // namespace gp::testing
