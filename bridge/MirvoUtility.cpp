/*
 * Passes messages to the host and answers questions about the current day from a time service or
 * the device clock. The time checks are coroutines that fetch a text, parse it, and then either
 * report nothing new or fall back to the local clock. Their results go through reference
 * parameters, so the caller's variables must live until the sequence ends. GetServerTime and
 * GetFirstTime use the same key for a game name, so what one stores the other reads.
 */
#include "bridge/MirvoUtility.h"

#include <optional>

#include <spdlog/spdlog.h>

#include "app/DayStamp.h"
#include "app/Game.h"
#include "app/T.h"
#include "bridge/AdUtility.h"
#include "bridge/TimePayloads.h"
#include "bridge/WebFetch.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/PrefStore.h"

namespace gp {

namespace {

// The setting that answers from the device clock.
constexpr const char* kLocalService = "local";

// Fetches one service's answer text; "local" makes it from the clock on the next frame,
// like a quick answer from the network. false on failure (logged).
tk::Sequence FetchServiceText(std::string url, bool first, std::optional<std::string>& out) {
    out.reset();
    if (url == kLocalService) {
        co_await tk::NextFrame();
        const plat::Clock& clock = Svc().clock;
        // The clock is read after the wait, so the text carries the time at which it is delivered.
        out = first ? LocalTimeDataJson(clock.Local()) : LocalTimeDateJson(clock.Local(), clock.UtcOffset());
        co_return;
    }
    plat::WebResult result;
    // The same byte cap applies again in ParseTimeData and ParseTimeDate, so raising it means
    // changing the shared constant.
    co_await AwaitWeb(url, GameWebOptions(kMaxTimeAnswerBytes), result);
    if (!result.ok) {
        spdlog::info("time service: no answer ({})", result.error);
        // Out is still empty from the reset above, and that emptiness is how the callers learn of
        // the failure.
        co_return;
    }
    out = std::move(result.body);
}

tk::Sequence FetchTimeData(std::optional<TimeData>& out) {
    out.reset();
    std::optional<std::string> body;
    co_await FetchServiceText(Game::Current().Options().timeServiceUrl, true, body);
    if (body) out = ParseTimeData(*body);
}

std::string ServerTimeKey(const std::string& gameName) { return "ServerTime" + gameName; }

}  // namespace

void MirvoUtility::SendShakeEvent(const std::string& value) {
    if (isAd && T.shockOn) SendMessageToAnroidShake("Vibrate", value);
}

void MirvoUtility::SendMessageToAnroidShake(const std::string& methoName, const std::string& objectName) {
    AdUtility::AndriodMessage(methoName, objectName);
}

tk::Sequence MirvoUtility::SendMessageToAnroid(std::string methoName) {
    co_await tk::Wait(0);
    AdUtility::AndriodMessage(methoName);
}

tk::Sequence MirvoUtility::SendMessageToAnroid(std::string methoName, std::string objectName) {
    AdUtility::AndriodMessage(methoName, objectName);
    co_await tk::Wait(0);
}

std::string MirvoUtility::GetMessageToAnroid(const std::string& methoName) {
    return AdUtility::GetAndiordMsg(methoName).AsText();
}

std::string MirvoUtility::GetMessageToAnroid(const std::string& methoName, const std::string& objectName) {
    return AdUtility::GetAndiordMsg(methoName, objectName).AsText();
}

tk::Sequence MirvoUtility::GetServerTime(std::string gameName, bool& isNewDay) {
    isNewDay = false;
    std::optional<TimeData> data;
    co_await FetchTimeData(data);
    // Leaves the stored day untouched, so a later call can still find the new day.
    if (!data) co_return;
    // "2024-03-05 10:00:00" is cut to "2024-03-05"; without a space, find gives npos and the whole
    // text is taken.
    const std::string date = data->sysTime2.substr(0, data->sysTime2.find(' '));
    const auto today = plat::text::ParseDate(date);
    if (!today) {
        spdlog::warn("time service: sysTime2 holds no date; no new day");
        co_return;
    }
    auto& prefs = Svc().prefs;
    const std::string key = ServerTimeKey(gameName);
    // Forward only: a time service (or local clock) behind the stored day starts no new day.
    if (!IsNewDaySince(prefs.GetText(key, ""), *today)) co_return;
    // No co_await stands between reading the stored day and this write, so another sequence on the
    // same thread cannot slip in between.
    prefs.SetText(key, date);
    isNewDay = true;
}

bool MirvoUtility::GetTimeState(const std::string& name, int time) {
    const plat::LocalDateTime now = Svc().clock.Local();
    day = now.day;
    auto& prefs = Svc().prefs;
    const std::string key = name + "ToolsTime";
    const int stored = prefs.GetInt(key, 0);
    // Days of the month start at 1, which leaves 0 free to mean that nothing is stored yet.
    if (stored == 0) {
        prefs.SetInt(key, day);
        return true;
    }
    if (time != 0) return !(day < stored || now.hour < time);
    if (day == stored) return false;
    prefs.SetInt(key, day);
    return true;
}

tk::Sequence GetServerTimeText(std::string& out) {
    std::optional<TimeData> data;
    co_await FetchTimeData(data);
    // The parse is only a check: its result is dropped and the service's own text is handed on.
    if (data && plat::text::ParseDateTime(data->sysTime2)) {
        out = data->sysTime2;
        co_return;
    }
    if (data) spdlog::warn("time service: sysTime2 is not a date and time; using the device clock");
    out = plat::text::FormatDateTime(Svc().clock.Local());
}

tk::Sequence GetFirstTime(std::string gameName, std::string& out) {
    auto& prefs = Svc().prefs;
    const std::string key = ServerTimeKey(gameName);
    std::string stored = prefs.GetText(key, "");
    // Only the first call for a name fetches. Later calls return the stored text without waiting,
    // whatever the time is by then.
    if (stored.empty()) {
        co_await GetServerTimeText(stored);
        prefs.SetText(key, stored);
    }
    out = stored;
}

tk::Sequence GetDayOfMonthFromWeb(int& today) {
    std::optional<std::string> body;
    co_await FetchServiceText(Game::Current().Options().dayServiceUrl, false, body);
    std::optional<int> day;
    if (body) {
        if (auto data = ParseTimeDate(*body)) {
            day = DayOfMonthFromDatetime(data->datetime);
            if (!day) spdlog::warn("day service: datetime holds no day of the month");
        }
    }
    // One fallback covers three cases: no answer, a refused answer, and a datetime without a
    // usable day.
    today = day.value_or(Svc().clock.Local().day);
}

}  // namespace gp
