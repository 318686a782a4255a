#include "automation/HeadlessDriver.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "app/Dismiss.h"
#include "app/Feature.h"
#include "app/Reach.h"
#include "app/Game.h"
#include "app/T.h"
#include "automation/ServiceSet.h"
#include "board/StarGameMainView.h"
#include "board/rules/GroupSearch.h"
#include "bridge/HostText.h"
#include "toolkit/DrawList.h"
#include "platform/core/Format.h"

namespace gp {

namespace {

using nlohmann::json;
constexpr double kFrame = 1.0 / 60;
// Longer runs are surely typing mistakes, and would run until killed.
constexpr double kMaxWaitSeconds = 24 * 60 * 60;
constexpr int kMaxFrames = static_cast<int>(kMaxWaitSeconds * 60);
constexpr int kMaxBotMoves = 1'000'000;
// An unknown command is echoed only this far: a runaway line must not come back whole.
constexpr std::size_t kEchoLimit = 200;

struct CommandError {
    std::string message;
};

// One printed line. Texts from the store or the host may hold any bytes: invalid UTF-8 is
// replaced (U+FFFD) rather than stopping the driver.
std::string Line(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The words of `rest`, refused unless there are from `least` to `most` of them.
std::vector<std::string> Args(const std::string& rest, std::size_t least, std::size_t most, const char* usage) {
    std::vector<std::string> words = Words(rest);
    if (words.size() < least || words.size() > most) throw CommandError{std::string("usage: ") + usage};
    return words;
}

// The escaped forms' TEXT: \xNN (two hex digits), \0, \n and \\ become those bytes, so a
// script can give what a host could send (a NUL, bytes that are no UTF-8). Any other escape is
// refused rather than guessed at.
std::string Unescape(const std::string& text, const char* usage) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == '\\' || next == 'n' || next == '0') {
            bytes += next == 'n' ? '\n' : next == '0' ? '\0' : '\\';
            i += 1;
        } else if (next == 'x' && i + 3 < text.size() && hex(text[i + 2]) >= 0 && hex(text[i + 3]) >= 0) {
            bytes += static_cast<char>(hex(text[i + 2]) * 16 + hex(text[i + 3]));
            i += 3;
        } else {
            throw CommandError{"bad escape at byte " + std::to_string(i) + " (\\xNN, \\0, \\n, \\\\ are read); usage: " + usage};
        }
    }
    return bytes;
}

json DumpNode(const tk::Node& node) {
    json j;
    j["name"] = node.Name();
    j["active"] = node.ActiveSelf();
    if (auto* text = node.GetComponent<tk::Text>()) j["text"] = text->text;
    if (auto* image = node.GetComponent<tk::Image>()) {
        j["sprite"] = image->sprite;
        if (image->fillMethod != tk::FillMethod::None) j["fill"] = image->fillAmount;
        j["alpha"] = image->color.a;
    }
    if (auto* group = node.GetComponent<tk::CanvasGroup>()) j["alpha"] = group->alpha;
    if (node.localScale.x != 1 || node.localScale.y != 1) j["scale"] = {node.localScale.x, node.localScale.y};
    j["pos"] = {node.localPosition.x, node.localPosition.y};
    if (auto* button = node.GetComponent<tk::Button>()) j["interactable"] = button->interactable;
    json children = json::array();
    for (auto& child : node.Children()) {
        if (!child->Destroyed()) children.push_back(DumpNode(*child));
    }
    j["children"] = std::move(children);
    return j;
}

class Driver {
public:
    Driver(const DriverOptions& options, std::ostream& out, ScreenshotFn screenshot)
        : options_(options), out_(out), screenshot_(std::move(screenshot)) {
        std::filesystem::path dir;
        if (options.dataDir) {
            dir = *options.dataDir;
        } else {
            dir = std::filesystem::temp_directory_path() / ("glintpop-headless-" + std::to_string(::getpid()));
            std::filesystem::remove_all(dir);
        }
        host::HostOptions hostOptions;
        hostOptions.videoOutcome = options.hostVideo;
        hostOptions.seed = options.seed;
        services_ = ServiceSet::ForDataDir(dir, options.seed, true, hostOptions,
                                           ParseHostKind(options.host).value_or(HostKind::Local));
        GameOptions gameOptions;
        gameOptions.testMode = options.testMode;
        gameOptions.timeServiceUrl = options.timeServiceUrl;
        gameOptions.dayServiceUrl = options.dayServiceUrl;
        gameOptions.configHost = options.configHost;
        gameOptions.decodeImage = options.decodeImage;
        // A leave the game asks for (the quit prompt confirmed, the back key before the game
        // screen) ends the script after the command that caused it, as `quit` does.
        gameOptions.quitApplication = [this] { leaving_ = true; };
        game_ = std::make_unique<Game>(services_.View(), gameOptions);
    }

    // Returns false on `quit` or when the game leaves (its quit path has run then).
    bool Run(const std::string& line) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command.empty() || command[0] == '#') return true;
        if (!IsWholeText(line, "command line")) throw CommandError{"the line is not valid UTF-8"};
        std::string rest;
        std::getline(words >> std::ws, rest);

        if (command.starts_with("pref-")) {
            WritePref(command, rest);
            return true;
        }
        auto none = [&](const char* usage) { Args(rest, 0, 0, usage); };
        if (command == "start") {
            none("start");
            StartGame();
            return true;
        }
        StartGame();
        if (command == "wait") Wait(Seconds(rest));
        else if (command == "frames") Frames(FrameCount(rest));
        else if (command == "tap") Tap(rest);
        else if (command == "press") PressByName(rest);
        else if (command == "star") Star(rest);
        else if (command == "host") Host(rest, false);
        else if (command == "host-escaped") Host(rest, true);
        else if (command == "pref") PrintPref(rest);
        else if (command == "board") none("board"), Print(Board());
        else if (command == "state") none("state"), Print(State());
        else if (command == "dump") Dump(rest);
        else if (command == "calls") none("calls"), Print(Calls());
        else if (command == "sounds") none("sounds"), Print(json{{"sounds", services_.SilentSound() ? services_.SilentSound()->TakeRecord() : std::vector<std::string>{}}});
        else if (command == "screenshot") Screenshot(rest);
        else if (command == "tap-optional") Print(TapOptional(rest));
        else if (command == "bot") Bot(rest);
        else if (command == "back") none("back"), Back();
        else if (command == "quit") none("quit"), leaving_ = true;
        else throw CommandError{"unknown command: " + command.substr(0, kEchoLimit)};
        if (leaving_) game_->RunQuitPath();
        return !leaving_;
    }

private:
    void Print(const json& j) { out_ << Line(j) << '\n' << std::flush; }

    double Seconds(const std::string& rest) {
        auto value = plat::text::TryParseDouble(Args(rest, 1, 1, "wait S").front());
        if (!value || *value < 0 || !std::isfinite(*value)) throw CommandError{"usage: wait S"};
        if (*value > kMaxWaitSeconds) throw CommandError{"wait: at most a day of game time (86400 s) at once"};
        return *value;
    }

    int FrameCount(const std::string& rest) {
        auto value = plat::text::TryParseInt(Args(rest, 1, 1, "frames N").front());
        if (!value || *value < 0) throw CommandError{"usage: frames N"};
        if (*value > kMaxFrames) throw CommandError{"frames: at most a day of game time (5184000 frames) at once"};
        return *value;
    }

    void StartGame() {
        if (game_->Started()) return;
        game_->Start();
        // Start-up spans a few frames: the root's first frame makes the view stack, the main
        // menu's first frame opens the game view.
        Frames(3);
    }

    void Frame(double dt) {
        // While the game waits for the network, game time runs no faster than the wall clock,
        // so a quick answer arrives in the frame it would on a device.
        if (services_.web->InFlight() > 0) std::this_thread::sleep_for(std::chrono::duration<double>(dt));
        // The host's answers that are due reach the game at the start of this frame.
        if (auto* simulated = services_.Simulated()) simulated->Tick(dt);
        game_->Frame(dt);
        if (auto* clock = services_.Manual()) {
            clock->Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(dt)));
        }
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame(kFrame);
    }

    void Wait(double seconds) {
        while (seconds > 1e-9) {
            double dt = std::min(kFrame, seconds);
            Frame(dt);
            seconds -= dt;
        }
    }

    // press NAME|PATH: the old press by name, whatever is on screen (a developer's shortcut;
    // a player could not always do it).
    void PressByName(const std::string& name) {
        if (name.empty()) throw CommandError{"usage: press NAME"};
        tk::Node* node = game_->Scene().FindPath(name);
        if (!node) throw CommandError{"no active object named " + name};
        if (auto* button = node->GetComponent<tk::Button>()) {
            if (!button->Press()) throw CommandError{name + " does not take presses now"};
            return;
        }
        if (auto* toggle = node->GetComponent<tk::Toggle>()) {
            toggle->Press();
            return;
        }
        throw CommandError{name + " has no button"};
    }

    // The back key as the window delivers it: the game takes it in the next frame, run here.
    void Back() {
        game_->PressBack();
        Frame(kFrame);
    }

    void Tap(const std::string& name) {
        if (name.empty()) throw CommandError{"usage: tap NAME"};
        Reach reach = ReachByName(game_->Scene(), name);
        if (!reach.control) throw CommandError{reach.why};
        PressReached(reach);
    }

    // Like tap, but where tap would refuse, nothing is pressed: {"tapped":false,"why":…}.
    json TapOptional(const std::string& name) {
        if (name.empty()) throw CommandError{"usage: tap-optional NAME"};
        Reach reach = ReachByName(game_->Scene(), name);
        if (!reach.control) return json{{"tapped", false}, {"why", reach.why}};
        PressReached(reach);
        return json{{"tapped", true}};
    }

    // The bot's presses of the panels it knows: only where a player's finger would land.
    void BotPress(const std::string& path) {
        Reach reach = ReachByName(game_->Scene(), path);
        if (reach.control) PressReached(reach);
    }

    // bot MOVES [largest|random]: plays MOVES taps, each on the largest group or on a random
    // one, waiting (in game time) until the board takes taps; the resume prompt, the
    // game-over panel's restart and the special-level notice are pressed when they show.
    void Bot(const std::string& args) {
        constexpr const char* kUsage = "bot MOVES [largest|random]";
        std::vector<std::string> words = Args(args, 1, 2, kUsage);
        auto count = plat::text::TryParseInt(words[0]);
        if (!count || *count < 0) throw CommandError{std::string("usage: ") + kUsage};
        if (*count > kMaxBotMoves) throw CommandError{"bot: at most a million moves at once"};
        const int moves = *count;
        const std::string how = words.size() > 1 ? words[1] : "largest";
        if (how != "largest" && how != "random") throw CommandError{std::string("usage: ") + kUsage};
        int played = 0;
        double waited = 0;
        while (played < moves) {
            BotPress("ContinueGameView/continueBtn");
            BotPress("GameOverView/CXKSBtn");
            BotPress("SpecilLevelView/btn");
            auto* view = StarGameMainView::Instance.Get();
            if (view && view->isCanClick) {
                std::vector<rules::Cell> group = PickGroup(*view, how == "random");
                // Any star of the group takes it; one that something covers (a bubble on it,
                // a panel over the board) is left for another of the group. When every one
                // is under a panel, the bot closes the panel or waits, as a player would.
                gp::Star* free = nullptr;
                for (const rules::Cell& cell : group) {
                    gp::Star* star = view->StarAt(cell.x, cell.y);
                    if (star && !CoveredBy(*star)) {
                        free = star;
                        break;
                    }
                }
                if (free) {
                    free->GetButton()->Press();
                    ++played;
                    waited = 0;
                } else if (!group.empty()) {
                    if (gp::Star* star = view->StarAt(group.front().x, group.front().y)) DismissCovering(*star);
                }
            }
            Frame(kFrame);
            waited += kFrame;
            if (waited > 600) throw CommandError{"bot: the board took no tap for ten minutes of game time"};
        }
        Print(json{{"bot", played}});
    }

    // A popup over the board (a red packet, an offer) is closed the way a player would: by its
    // close control, else its confirm button. Other panels are left alone: the bot waits.
    // One press at a time, as a finger would: the panel may take a moment to answer.
    void DismissCovering(gp::Star& star) {
        const double now = game_->Scene().Time();
        if (now < nextDismiss_) return;
        tk::Node* panel = CoveringNode(star);
        if (!panel) return;
        if (tk::Button* dismiss = ReachableDismissControl(game_->Scene(), *panel)) {
            dismiss->Press();
            nextDismiss_ = now + kDismissEvery;
        }
    }

    std::vector<rules::Cell> PickGroup(StarGameMainView& view, bool random) {
        rules::Grid grid = view.ColorGrid();
        if (!random) return rules::LargestGroup(grid);
        std::vector<std::vector<rules::Cell>> groups;
        rules::Grid seen = grid;
        for (int y = 0; y < rules::kRows; ++y) {
            for (int x = 0; x < rules::kColumns; ++x) {
                if (seen.cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == rules::kEmpty) continue;
                auto group = rules::FindGroup(grid, x, y);
                for (auto c : group) seen.At(c) = rules::kEmpty;
                if (group.size() >= 2) groups.push_back(std::move(group));
            }
        }
        if (groups.empty()) return {};
        std::uniform_int_distribution<std::size_t> pick(0, groups.size() - 1);
        return groups[pick(botRandom_)];
    }

    StarGameMainView& View() {
        auto* view = StarGameMainView::Instance.Get();
        if (!view) throw CommandError{"the game view is not open"};
        return *view;
    }

    void Star(const std::string& args) {
        std::vector<std::string> words = Args(args, 2, 2, "star COL ROW");
        auto col = plat::text::TryParseInt(words[0]);
        auto row = plat::text::TryParseInt(words[1]);
        if (!col || !row || *col < 0 || *col > 9 || *row < 0 || *row > 9) throw CommandError{"usage: star COL ROW"};
        gp::Star* star = View().StarAt(*col, *row);
        if (!star) throw CommandError{"no star at " + std::to_string(*col) + " " + std::to_string(*row)};
        if (auto covering = CoveredBy(*star)) throw CommandError{"covered by " + *covering};
        if (auto* button = star->GetButton()) button->Press();
    }

    // What a press on the star's centre reaches in the window, when it is not the star: the
    // name of the panel (or piece of the game screen) that takes it.
    std::optional<std::string> CoveredBy(gp::Star& star) {
        const tk::Vec3 at = star.GetNode().WorldPosition();
        tk::PickResult pick = tk::Pick(game_->Scene(), {at.x, at.y});
        if (pick.button && pick.button == star.GetButton()) return std::nullopt;
        if (tk::Node* top = CoveringNode(star)) return top->Name();
        return std::string("nothing (the star takes no presses)");
    }

    // The panel, or piece of the game screen, that takes a press on the star; null when the
    // star takes it or nothing does.
    tk::Node* CoveringNode(gp::Star& star) {
        const tk::Vec3 at = star.GetNode().WorldPosition();
        tk::PickResult pick = tk::Pick(game_->Scene(), {at.x, at.y});
        if (!pick.target || (pick.button && pick.button == star.GetButton())) return nullptr;
        StarGameMainView& mainView = View();
        const tk::Node* view = &mainView.GetNode();
        tk::Node* top = pick.target;
        // Something on another star (its bubble) is named itself, not the board it sits on.
        for (const tk::Node* n = top; n; n = n->Parent()) {
            if (n->Parent() == mainView.starRoot) return top;
        }
        while (top->Parent() && top->Parent() != view && top->Parent() != view->Parent()) top = top->Parent();
        return top;
    }

    void Host(const std::string& args, bool escaped) {
        const char* usage = escaped ? "host-escaped OBJECT METHOD [TEXT]" : "host OBJECT METHOD [TEXT]";
        std::istringstream in(args);
        std::string object, method;
        if (!(in >> object >> method)) throw CommandError{std::string("usage: ") + usage};
        std::string text;
        std::getline(in, text);
        if (!text.empty() && text[0] == ' ') text.erase(0, 1);
        if (escaped) text = Unescape(text, usage);
        game_->Scene().SendMessage(object, method, text);
    }

    void WritePref(const std::string& command, const std::string& args) {
        std::istringstream in(args);
        std::string key;
        if (!(in >> key)) throw CommandError{"usage: " + command + " KEY VALUE"};
        std::string value;
        std::getline(in, value);
        if (!value.empty() && value[0] == ' ') value.erase(0, 1);
        auto& prefs = *services_.prefs;
        if (command == "pref-int") {
            auto v = plat::text::TryParseInt(value);
            if (!v) throw CommandError{"usage: pref-int KEY N"};
            prefs.SetInt(key, *v);
        } else if (command == "pref-float") {
            auto v = plat::text::TryParseFloat(value);
            if (!v) throw CommandError{"usage: pref-float KEY X"};
            prefs.SetFloat(key, *v);
        } else if (command == "pref-text") {
            prefs.SetText(key, value);
        } else if (command == "pref-text-escaped") {
            prefs.SetText(key, Unescape(value, "pref-text-escaped KEY TEXT"));
        } else {
            throw CommandError{"unknown command: " + command};
        }
    }

    void PrintPref(const std::string& key) {
        auto& prefs = *services_.prefs;
        json j{{"key", key}};
        auto type = prefs.TypeOf(key);
        if (!type) {
            j["type"] = nullptr;
            j["value"] = nullptr;
        } else if (*type == plat::PrefType::Int) {
            j["type"] = "int";
            j["value"] = prefs.GetInt(key, 0);
        } else if (*type == plat::PrefType::Float) {
            j["type"] = "float";
            j["value"] = prefs.GetFloat(key, 0);
        } else {
            j["type"] = "text";
            j["value"] = prefs.GetText(key, "");
        }
        Print(j);
    }

    json Board() {
        auto& view = View();
        json rows = json::array();
        json box = nullptr;
        for (int y = 0; y < StarGameMainView::hight; ++y) {
            json row = json::array();
            for (int x = 0; x < StarGameMainView::width; ++x) {
                gp::Star* s = view.StarAt(x, y);
                row.push_back(s ? static_cast<int>(s->m_color) : -1);
                if (s && s->GetNode().Find("Box1")) box = {x, y};
            }
            rows.push_back(std::move(row));
        }
        return json{{"board", rows}, {"box", box}};
    }

    json State() {
        json j;
        j["T"] = GameRecordJson();
        auto* view = StarGameMainView::Instance.Get();
        if (view && view->m_context) {
            j["view"] = {{"level", view->m_context->level},
                         {"score", view->m_context->score},
                         {"target", view->curLevelFinishScore},
                         {"isCanClick", view->isCanClick},
                         {"iscanOnclickDJ", view->iscanOnclickDJ},
                         {"isGameOver", view->isGameOver},
                         {"isTarget", view->isTarget},
                         {"isspecillevel", view->isspecillevel},
                         {"emptyLine", view->emptyLine},
                         {"judgeDeleteStar", view->judgeDeleteStar}};
        } else {
            j["view"] = nullptr;
        }
        if (view && view->tipWindow && view->tipWindow->ActiveInHierarchy() && view->tipText) {
            j["toast"] = view->tipText->text;
        } else {
            j["toast"] = nullptr;
        }
        return j;
    }

    void Dump(const std::string& path) {
        tk::Node* node = path.empty() ? &game_->Scene().Root() : game_->Scene().FindPathAny(path);
        if (!node) throw CommandError{"no object named " + path};
        Print(DumpNode(*node));
    }

    json Calls() {
        json calls = json::array();
        std::vector<plat::HostCall> taken;
        if (auto* simulated = services_.Simulated()) taken = simulated->TakeCalls();
        else if (auto* recording = services_.RecordingHost()) taken = recording->TakeCalls();
        {
            for (const auto& call : taken) {
                json args = json::array();
                for (const auto& arg : call.args) {
                    if (auto* i = std::get_if<int>(&arg)) args.push_back(*i);
                    else args.push_back(std::get<std::string>(arg));
                }
                calls.push_back(json{{"method", call.method}, {"args", args}});
            }
        }
        return json{{"calls", calls}};
    }

    void Screenshot(const std::string& file) {
        if (file.empty()) throw CommandError{"usage: screenshot FILE"};
        if (!screenshot_) throw CommandError{"not available"};  // only the desktop program can draw
        if (!screenshot_(game_->Scene(), file)) throw CommandError{"could not write " + file};
        Print(json{{"screenshot", file}});
    }

    DriverOptions options_;
    std::ostream& out_;
    ScreenshotFn screenshot_;
    ServiceSet services_;
    std::unique_ptr<Game> game_;
    static constexpr double kDismissEvery = 0.5;
    bool leaving_ = false;
    double nextDismiss_ = 0;
    std::mt19937_64 botRandom_{options_.seed ^ 0x9e3779b97f4a7c15ull};  // apart from the game's own draws
};

}  // namespace

bool IsValidHostVideo(const std::string& outcome) {
    return outcome == "suss" || outcome == "false" || outcome == "no ad" || outcome == "error" || outcome == "none";
}

std::optional<std::string> DataDirProblem(const std::filesystem::path& dir) {
    std::error_code ec;
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
        return "--data-dir " + dir.string() + " is not a folder";
    }
    if (!std::filesystem::exists(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec) return "--data-dir " + dir.string() + " cannot be made: " + ec.message();
    }
    return std::nullopt;
}

int RunHeadlessFrom(const DriverOptions& options, const std::string& script, std::istream& standardInput,
                    std::ostream& out, ScreenshotFn screenshot) {
    auto refuse = [&out](const std::string& message) {
        out << Line(json{{"error", message}}) << '\n' << std::flush;
        return 2;
    };
    if (options.dataDir) {
        if (auto problem = DataDirProblem(*options.dataDir)) return refuse(*problem);
    }
    if (script.empty()) return RunHeadless(options, standardInput, out, std::move(screenshot));
    std::error_code ec;
    if (std::filesystem::is_directory(script, ec)) return refuse("--script " + script + " is a folder, not a script");
    std::ifstream in(script);
    if (!in) return refuse("cannot read the script " + script);
    return RunHeadless(options, in, out, std::move(screenshot));
}

std::string CheckSeed(const std::string& text) {
    const bool digits = !text.empty() && text.size() <= 20 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? std::string() : "the seed is a whole number from 0 to 18446744073709551615, not " + text;
}

int RunHeadless(const DriverOptions& options, std::istream& in, std::ostream& out, ScreenshotFn screenshot) {
    if (!ParseHostKind(options.host)) {
        out << Line(json{{"error", "unknown host " + options.host + " (local or jni)"}}) << '\n' << std::flush;
        return 2;
    }
    std::optional<Driver> started;
    try {
        started.emplace(options, out, std::move(screenshot));
    } catch (const HostStartError& e) {
        out << Line(json{{"error", e.what()}}) << '\n' << std::flush;
        return 2;
    }
    Driver& driver = *started;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            if (!driver.Run(line)) break;
        } catch (const CommandError& e) {
            out << Line(json{{"error", e.message}}) << '\n' << std::flush;
            return 2;
        }
    }
    return 0;
}

}  // namespace gp
