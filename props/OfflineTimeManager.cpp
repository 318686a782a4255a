/*
 * Measures real time passed between runs or while the game is in the background. StoreMoment
 * writes the clock as text under a key, and TrySecondsSince reads it back and subtracts it from
 * now; the other elapsed-time functions build on that pair. The component adds the application's
 * pause and quit events, which write the "LastTime" record, and getters that turn an elapsed time
 * into hours, minutes or seconds.
 */
#include "props/OfflineTimeManager.h"

#include <cmath>
#include <string>

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/PrefStore.h"
#include "props/PropKind.h"
#include "toolkit/Node.h"
#include "toolkit/Scene.h"

namespace gp {

namespace {
constexpr const char* kObjectName = "OfflineTimeManager";
constexpr const char* kLastTime = "LastTime";

// Takes now through the same conversion as a stored moment, so both ends of a subtraction are on
// one scale.
std::optional<std::int64_t> LocalTicksNow() {
    const auto& clock = Svc().clock;
    return plat::LocalTicksFromBinary(plat::NowBinary(clock), clock);
}
}  // namespace

void StoreMoment(std::string_view key) { Svc().prefs.SetText(key, std::to_string(plat::NowBinary(Svc().clock))); }

std::optional<double> TrySecondsSince(std::string_view key) {
    auto& prefs = Svc().prefs;
    // An absent key is the normal first run and returns without a log line, unlike text that
    // cannot be read.
    if (!prefs.Has(key)) return std::nullopt;
    std::string text = prefs.GetText(key, "");
    auto stored = plat::text::TryParseInt64(text);
    auto storedTicks = stored ? plat::LocalTicksFromBinary(*stored, Svc().clock) : std::nullopt;
    auto nowTicks = LocalTicksNow();
    if (!storedTicks || !nowTicks) {
        spdlog::warn("stored moment {} = '{}' is not a moment; counted as no time away", key, text);
        return std::nullopt;
    }
    // The subtraction is done on integers first; converting two large tick counts to double
    // beforehand would lose precision.
    return static_cast<double>(*nowTicks - *storedTicks) / static_cast<double>(plat::kTicksPerSecond);
}

double SecondsSince(std::string_view key) { return TrySecondsSince(key).value_or(0); }

// 5400 seconds give 5400, 90 or 1.5; hours are the fallback after the switch.
double ToUnits(double seconds, TimeType type) {
    switch (type) {
        case TimeType::Second: return seconds;
        case TimeType::Minute: return seconds / 60;
        case TimeType::Hour: break;
    }
    return seconds / 3600;
}

// Truncation works toward zero on both sides: -90 seconds are -1 minute, where rounding down would
// give -2.
int ToWholeUnits(double seconds, TimeType type) { return static_cast<int>(std::trunc(ToUnits(seconds, type))); }

OfflineTimeManager* OfflineTimeManager::Instance() {
    // The handle is kept between calls, but once the component is gone the scene is searched
    // again; a failed search leaves it empty, so the next call retries.
    static tk::Handle<OfflineTimeManager> found;
    if (auto* manager = found.Get()) return manager;
    if (!Game::HasCurrent()) return nullptr;
    tk::Node* node = Game::Current().Scene().FindObject(kObjectName);
    auto* manager = node ? node->GetComponent<OfflineTimeManager>() : nullptr;
    found = manager ? manager->GetHandle<OfflineTimeManager>() : tk::Handle<OfflineTimeManager>{};
    return manager;
}

void OfflineTimeManager::Awake() {
    // Any text except "false" counts as going to the background, an empty one included.
    RegisterMessage("OnApplicationPause", [this](const std::string& text) { OnApplicationPause(text != "false"); });
    RegisterMessage("OnApplicationQuit", [this](const std::string&) { OnApplicationQuit(); });
}

void OfflineTimeManager::OnApplicationPause(bool paused) {
    // Coming back must not write: the record would become the return moment and the time away
    // would be lost.
    if (paused) StoreMoment(kLastTime);
}

void OfflineTimeManager::OnApplicationQuit() { StoreMoment(kLastTime); }

int OfflineTimeManager::GetOfflineTimeToInt(TimeType type) { return ToWholeUnits(SecondsSince(kLastTime), type); }

double OfflineTimeManager::GetOfflineTimeToDouble(TimeType type) { return ToUnits(SecondsSince(kLastTime), type); }

int OfflineTimeManager::GetOfflineTimeToIntDeleteStar(TimeType type) {
    // Reads the key that PropCountdown::Begin writes when the hammer's restock starts, not
    // "LastTime".
    return ToWholeUnits(SecondsSince(Info(PropKind::Hammer).lastTimeKey), type);
}

int OfflineTimeManager::GetOfflineTimeToIntExchangeStar(TimeType type) {
    return ToWholeUnits(SecondsSince(Info(PropKind::Reset).lastTimeKey), type);
}

int OfflineTimeManager::GetOfflineTimeToIntChangeColorStar(TimeType type) {
    return ToWholeUnits(SecondsSince(Info(PropKind::ColorChange).lastTimeKey), type);
}

}  // namespace gp
