/*
 * Calls the entries of a fixed probe table on a host bridge and turns each outcome into a row of a
 * printed table. RunHostCheck builds a service set on a temporary folder and gives CheckHost the
 * bridge and a function that lets host time pass. CheckHost makes the host instance, then Run
 * makes one call per probe, judges the direct answer by its Kind and drains the bridge's queue for
 * the messages that should follow. The probes share one bridge, so a message that comes after a
 * probe has stopped waiting is drained by the next one.
 */
#include "automation/HostCheck.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <random>
#include <thread>

#include <fmt/format.h>

#include "bridge/HostPayloads.h"
#include "host/SimulatedHost.h"
#include "platform/core/Format.h"
#include "redpacket/Base64.h"

namespace gp {
namespace {

// The objects the check registers and asks for, as the game names them.
constexpr const char* kCallBack = "AndroidCallBack";
constexpr const char* kTiXian = "TiXianPanel";
constexpr const char* kViewObject = "QianDaoView";
// Host time allowed for a message to come (a rewarded video takes a second or so), and the
// time that follows each call to see what else it sends.
constexpr double kMessageLimit = 10;
// A probe whose call goes through lasts at least this long, even when it expects no message.
// Against a host that answers in wall-clock time that is real waiting.
constexpr double kAfterCall = 1.5;
constexpr double kStep = 1.0 / 60;
constexpr std::size_t kMaxIcon = 1 << 20;

// NumberText and IntegerText want a string that parses, while Int wants a true integer value: the
// text "12" satisfies IntegerText but not Int.
enum class Kind { None, Text, NumberText, IntegerText, Int, Bool, AppInfo };

const char* KindName(Kind k) {
    switch (k) {
        case Kind::None: return "no answer";
        case Kind::Text: return "text";
        case Kind::NumberText: return "a number as text";
        case Kind::IntegerText: return "an integer as text";
        case Kind::Int: return "an integer";
        case Kind::Bool: return "a boolean";
        case Kind::AppInfo: return "name,Base64 icon";
    }
    return "?";
}

// What a payload must be; answers why not, or nothing when it is.
using FormCheck = std::function<std::optional<std::string>(const std::string&)>;

// A message that should follow a call. One that is not required neither prolongs the wait nor
// fails the row when it stays away, but its payload is still checked when it comes.
struct Expected {
    std::string object;
    std::vector<std::string> methods;  // any one of them
    // Run calls this without testing it, so each entry must supply a checker.
    FormCheck form;
    bool required = true;
};

// One call and what it must bring about. With Kind::None the call must answer nothing, so a
// returned value fails the row.
struct Probe {
    std::string method;
    std::vector<plat::HostArg> args;
    Kind kind = Kind::None;
    std::vector<Expected> messages;
};

std::optional<std::string> VideoStatus(const std::string& text) {
    if (text == "suss" || text == "false" || text == "no ad" || text == "error") return std::nullopt;
    return "not a video status: " + text;
}

std::optional<std::string> Coin(const std::string& text) {
    if (ParseCoinData(text)) return std::nullopt;
    return std::string("not a coin result");
}

// VideoStatus answers nothing for a good status, hence the negation: "suss" passes through the
// second half of the test although it need not parse as a coin result.
std::optional<std::string> CoinOrStatus(const std::string& text) {
    if (ParseCoinData(text) || !VideoStatus(text)) return std::nullopt;
    return std::string("neither a coin result nor a video status");
}

std::optional<std::string> Tiers(const std::string& text) {
    auto tiers = ParseTaskJsonDate(text);
    if (!tiers) return std::string("not a tier state");
    // The count must be exact: a state that parses but holds five tiers is refused with "5 tiers,
    // not 6".
    if (tiers->TxTask.size() != 6) return fmt::format("{} tiers, not 6", tiers->TxTask.size());
    return std::nullopt;
}

// The length is in bytes: up to 4 pass without being parsed, and from 5 on the text must read as a
// record list.
std::optional<std::string> Payouts(const std::string& text) {
    // A short answer stands for "no records".
    if (text.size() < 5 || ParseTxJiLuDate(text)) return std::nullopt;
    return std::string("not a payout record list");
}

std::optional<std::string> Rewards(const std::string& text) {
    if (ParseCoinRecords(text)) return std::nullopt;
    return std::string("not a reward record list");
}

std::optional<std::string> Login(const std::string& text) {
    if (text == "exit" || ParseLoginPayload(text)) return std::nullopt;
    return std::string("not a login payload");
}

std::optional<std::string> NonEmpty(const std::string& text) {
    if (!text.empty()) return std::nullopt;
    return std::string("empty");
}

// The first and the last comma must be the same one, which rules out a third field: "1.5,20"
// passes, while "1,2,3" fails because the commas are at 1 and 3.
std::optional<std::string> TwoNumbers(const std::string& text) {
    const auto comma = text.find(',');
    if (comma != std::string::npos && comma == text.rfind(',') && plat::text::TryParseDouble(text.substr(0, comma)) &&
        plat::text::TryParseDouble(text.substr(comma + 1))) {
        return std::nullopt;
    }
    return "not two numbers joined by \",\": " + text;
}

// The wanted text is captured by value, because the checker is kept in the probe table after this
// call has returned.
FormCheck Exactly(std::string wanted) {
    return [wanted](const std::string& text) -> std::optional<std::string> {
        if (text == wanted) return std::nullopt;
        return "\"" + text + "\", not \"" + wanted + "\"";
    };
}

// The order of the table is the order of the calls, so the registering calls come before those
// that send messages. Where the object name travels with other values they are joined by commas:
// wxtx gets "TiXianPanel,30,6". An entry with an empty message list is judged by its answer alone,
// and whatever messages arrive are just listed in the row.
std::vector<Probe> Probes() {
    using Args = std::vector<plat::HostArg>;
    auto text = [](std::string s) { return Args{std::move(s)}; };
    return {
        {"setCoinsChangeListener", text(kCallBack), Kind::None, {}},
        {"setVideoListener", text(kCallBack), Kind::None, {}},
        {"setRewardRecordCallback", text(kTiXian), Kind::None, {}},
        {"openGame", {}, Kind::None, {{"WeChatCallBack", {"wxCallBack"}, Login, false}}},
        {"getNumber", {}, Kind::NumberText, {}},
        {"getCoins", {}, Kind::IntegerText, {}},
        {"IsLow", {}, Kind::Bool, {}},
        {"getFirstTxVideoCount", {}, Kind::Int, {}},
        {"newTaskCompleted", text("11,1"), Kind::Text, {}},
        {"getTaskState", text(kTiXian), Kind::None, {{kTiXian, {"onTaskCallBack"}, Tiers}, {kTiXian, {"RecordCallBack"}, Rewards}}},
        {"getTxRecord", text(kTiXian), Kind::None, {{kTiXian, {"onRecordCallBack"}, Payouts}}},
        {"playRewardedVideo", Args{0}, Kind::None, {{kCallBack, {"onCoinCallBack", "onVideoCoinsCallBack"}, CoinOrStatus}}},
        {"wxtx", text(std::string(kTiXian) + ",30,6"), Kind::None, {{kTiXian, {"onTXCallBack"}, NonEmpty}}},
        {"getTaskReward", text("11,1,False"), Kind::None, {{"GameRoot", {"MoneyCallback"}, TwoNumbers}}},
        {"showVideo", text(kViewObject), Kind::None, {{kViewObject, {"VideoCallback"}, VideoStatus}}},
        {"initVideo", text(kViewObject), Kind::None, {}},
        {"isCarpPlayable", {}, Kind::Text, {}},
        {"isHbAvailable", {}, Kind::Text, {}},
        {"getHbState", {}, Kind::Text, {}},
        {"getAppInfo", {}, Kind::AppInfo, {}},
        {"onIconClicked", {}, Kind::None, {{"InstallPanel", {"SetIconState"}, Exactly("1"), false}}},
        {"startTargetApk", {}, Kind::None, {{"InstallPanel", {"SetIconState"}, Exactly("2"), false}}},
        {"getHB", {}, Kind::None, {{kCallBack, {"onCoinCallBack"}, Coin, false}}},
        {"closeHbNativeAd", {}, Kind::None, {}},
        {"logoutWX", {}, Kind::None, {}},
        {"Vibrate", text("50"), Kind::None, {}},
        {"customerEvent", text("glintpop_check"), Kind::None, {}},
        {"levelStart", text("1"), Kind::None, {}},
        {"levelComplete", text("1"), Kind::None, {}},
        {"errorEventWithSeverity", Args{1, std::string("glintpop check")}, Kind::None, {}},
        {"showHbNativeAd", text("110"), Kind::None, {}},
        {"closeEvent", {}, Kind::None, {}},
        {"showCardAd", Args{1}, Kind::None, {}},
        {"showRealTimeCard", {}, Kind::None, {}},
        {"playVideoAdForCoins", {}, Kind::None, {}},
    };
}

// At most about 24 bytes, cut between characters.
std::string Abbreviated(std::string t) {
    if (t.size() <= 24) return t;
    // 21 bytes and the three dots make 24. The loop steps back while the byte at the cut is a
    // UTF-8 continuation byte: if a three-byte character fills bytes 20 to 22, the cut moves from
    // 21 to 20 and the whole character is dropped.
    std::size_t cut = 21;
    while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;
    return t.substr(0, cut) + "...";
}

// The last line takes what is left to be a string. std::get throws for another alternative, so a
// new value type needs its own branch before it.
std::string Shown(const plat::HostResult& r) {
    const auto& v = r.value();
    if (std::holds_alternative<std::monostate>(v)) return "no answer";
    if (const int* i = std::get_if<int>(&v)) return fmt::format("int {}", *i);
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "bool true" : "bool false";
    return "text \"" + Abbreviated(std::get<std::string>(v)) + "\"";
}

// Why the answer is not of `kind`, or nothing.
std::optional<std::string> WrongKind(Kind kind, const plat::HostResult& r) {
    // t is null unless the answer is text, and the text kinds test it first. An integer 12 where
    // NumberText is wanted therefore gives "int 12, not a number as text".
    const auto& v = r.value();
    const std::string* t = std::get_if<std::string>(&v);
    bool ok = false;
    switch (kind) {
        case Kind::None: ok = r.IsNone(); break;
        case Kind::Text: ok = t != nullptr; break;
        case Kind::NumberText: ok = t && plat::text::TryParseDouble(*t); break;
        case Kind::IntegerText: ok = t && plat::text::TryParseInt(*t); break;
        case Kind::Int: ok = std::holds_alternative<int>(v); break;
        case Kind::Bool: ok = std::holds_alternative<bool>(v); break;
        case Kind::AppInfo: {
            // The name ends at the first comma and must not be empty. An answer that is not text
            // gets npos here, which stops the test below before t is dereferenced.
            const auto comma = t ? t->find(',') : std::string::npos;
            ok = comma != std::string::npos && comma > 0 && DecodeBase64(t->substr(comma + 1), kMaxIcon).has_value();
            break;
        }
    }
    if (ok) return std::nullopt;
    return fmt::format("{}, not {}", Shown(r), KindName(kind));
}

bool Matches(const Expected& e, const plat::HostMessage& m) {
    return m.objectName == e.object && std::find(e.methods.begin(), e.methods.end(), m.method) != e.methods.end();
}

// The status starts as "answered" and can only get worse. A call that fails outright returns at
// once, without letting time pass or draining the queue.
HostCheckRow Run(plat::HostBridge& bridge, const std::function<void(double)>& advance, const Probe& probe) {
    HostCheckRow row{probe.method, "answered", {}};
    const plat::HostResult result = bridge.CallStatic(host::kHostClassName, probe.method, probe.args);
    // The failure is looked at before the result, because a failed call that left no value could
    // otherwise pass as a good Kind::None answer.
    switch (bridge.LastFailure()) {
        case plat::HostFailure::Threw: return {probe.method, "threw", "an exception in the host method"};
        case plat::HostFailure::MissingClass: return {probe.method, "missing", "no host class"};
        case plat::HostFailure::MissingMethod: return {probe.method, "missing", "no such method for these arguments"};
        case plat::HostFailure::None: break;
    }
    std::vector<std::string> notes{Shown(result)};
    if (auto wrong = WrongKind(probe.kind, result)) {
        row.status = "wrong kind";
        // Replaces the first note instead of adding to it, since the reason already quotes the
        // answer.
        notes = {*wrong};
    }

    // Messages: wait for the required ones, then a little longer for what else comes.
    std::vector<plat::HostMessage> came;
    std::vector<bool> seen(probe.messages.size(), false);
    // waited counts all the time since the call, quiet just the time after the last required
    // message was seen. A message that comes at 2 s ends the loop at about 3.5 s, a probe that
    // requires none stops at about 1.5 s, and one whose message never comes runs to the 10 s
    // limit.
    double waited = 0, quiet = 0;
    auto allRequired = [&] {
        for (std::size_t i = 0; i < probe.messages.size(); ++i) {
            if (probe.messages[i].required && !seen[i]) return false;
        }
        return true;
    };
    while (waited < kMessageLimit && quiet < kAfterCall) {
        advance(kStep);
        waited += kStep;
        for (auto& m : bridge.DrainMessages()) {
            for (std::size_t i = 0; i < probe.messages.size(); ++i) {
                // A message fills the first open expectation it matches and no other. A repeat of
                // one already seen is not checked again, but still appears in the details.
                if (!seen[i] && Matches(probe.messages[i], m)) {
                    seen[i] = true;
                    if (auto bad = probe.messages[i].form(m.text)) {
                        row.status = "wrong kind";
                        notes.push_back(fmt::format("{}.{}: {}", m.objectName, m.method, *bad));
                    }
                    break;
                }
            }
            // Moved only after the matching loop, which still reads the message's names and text.
            came.push_back(std::move(m));
        }
        if (allRequired()) quiet += kStep;
    }
    for (std::size_t i = 0; i < probe.messages.size(); ++i) {
        if (probe.messages[i].required && !seen[i]) {
            // A "wrong kind" found earlier stays, as it says more than "missing". The note names
            // the first accepted method, so for playRewardedVideo it reads "no
            // AndroidCallBack.onCoinCallBack" although either method would have done.
            if (row.status == "answered") row.status = "missing";
            notes.push_back(fmt::format("no {}.{}", probe.messages[i].object, probe.messages[i].methods.front()));
        }
    }
    // The details thus run: the answer, then what was wrong, then the messages in order of
    // arrival.
    for (const auto& m : came) notes.push_back("-> " + m.objectName + "." + m.method + " \"" + Abbreviated(m.text) + "\"");
    for (const auto& n : notes) row.detail += (row.detail.empty() ? "" : "; ") + n;
    return row;
}

}  // namespace

// A constructor that fails costs one row but does not stop the check: the probes are static calls
// and still run.
std::vector<HostCheckRow> CheckHost(plat::HostBridge& bridge, const std::function<void(double)>& advance) {
    std::vector<HostCheckRow> rows;
    const bool made = bridge.CreateInstance(host::kHostClassName);
    rows.push_back({"new VessiqRequest()", made ? "answered" : bridge.LastFailure() == plat::HostFailure::Threw ? "threw" : "missing",
                    made ? "instance made" : "no public constructor without arguments"});
    for (const Probe& probe : Probes()) rows.push_back(Run(bridge, advance, probe));
    return rows;
}

int PrintHostCheck(const std::vector<HostCheckRow>& rows, std::ostream& out) {
    // 6 is the length of the heading "method"; a longer method name widens the column for all
    // rows.
    std::size_t width = 6;
    for (const auto& r : rows) width = std::max(width, r.method.size());
    out << fmt::format("{:<{}}  {:<10}  {}\n", "method", width, "result", "details");
    int passed = 0;
    for (const auto& r : rows) {
        out << fmt::format("{:<{}}  {:<10}  {}\n", r.method, width, r.status, r.detail);
        passed += r.passed() ? 1 : 0;
    }
    const int failed = static_cast<int>(rows.size()) - passed;
    out << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

// Status 2 stands until a table has been printed, so a host that does not start leaves it
// unchanged.
int RunHostCheck(HostKind kind, std::ostream& out) {
    // The process id and a random number keep checks that run side by side in separate folders.
    const auto dir = std::filesystem::temp_directory_path() /
                     fmt::format("glintpop-check-host-{}-{}", ::getpid(), std::random_device{}());
    int status = 2;
    {
        host::HostOptions options;
        options.loginName = "check";
        try {
            ServiceSet services = ServiceSet::ForDataDir(dir, 1, true, options, kind);
            // Borrowed from the set, so it is valid only while services lives. It is null when the
            // host is not the simulated one.
            host::SimulatedHost* simulated = services.Simulated();
            // A host class of the jar's own answers in wall-clock time.
            const bool ownHost = services.javaHost && !services.javaHost->Forwards();
            auto rows = CheckHost(*services.host, [simulated, ownHost](double dt) {
                // Must be tested first: behind a Java host the simulated pointer is set too, but
                // ticking it would not give a host class of its own the time it needs.
                if (ownHost) {
                    std::this_thread::sleep_for(std::chrono::duration<double>(dt));
                } else if (simulated) {
                    simulated->Tick(dt);
                }
            });
            status = PrintHostCheck(rows, out);
        } catch (const HostStartError& e) {
            // Ends in the same form of summary line as a full table, so a reader of the last line
            // needs no special case.
            out << e.what() << "\n0 passed, 1 failed\n";
        }
    }
    // The set was destroyed at the end of the try block, so its stores have let go of the folder
    // by now. With an error code, a removal that fails neither throws nor changes the status.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return status;
}

}  // namespace gp
