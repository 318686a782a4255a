// The second host utility: the shake event, three older call shapes no feature uses, and
// the time checks that need the time services (daily limits that must not follow the
// phone's own clock).
//
// Server time never blocks a frame: the checks are step sequences that a caller awaits
// inside its own sequence, and they stop with it.
//
//   bool newDay = false;
//   co_await MirvoUtility::GetServerTime("Now", newDay);
//
// A fetch that fails, times out (GameOptions::webTimeoutSeconds) or answers something that
// is not the service's JSON counts as failure: no new day, and the time texts fall back to
// the device clock. The `isAd` switch stays off for the whole game (GameRoot turns it off).
#pragma once

#include <string>

#include "app/Instance.h"
#include "toolkit/Sequence.h"

namespace gp {

struct MirvoUtility {
    // Each game starts with these values.
    static inline PerGame<bool> isAd{false};
    static inline PerGame<bool> isBuyAd{false};
    // Day of the month at the last GetTimeState call.
    static inline PerGame<int> day{0};

    // "Vibrate" with `value`, only while the switch and the vibration setting are both on.
    static void SendShakeEvent(const std::string& value);
    static void SendMessageToAnroidShake(const std::string& methoName, const std::string& objectName);
    // Waits a frame, then calls the host method.
    static tk::Sequence SendMessageToAnroid(std::string methoName);
    // Calls the host method with the object name, then waits a frame.
    static tk::Sequence SendMessageToAnroid(std::string methoName, std::string objectName);
    static std::string GetMessageToAnroid(const std::string& methoName);
    static std::string GetMessageToAnroid(const std::string& methoName, const std::string& objectName);

    // The new-day check: `isNewDay` is true when the service's date differs from the date
    // last recorded under "ServerTime" + gameName (which then records it), false when it is
    // the same date or the fetch fails.
    static tk::Sequence GetServerTime(std::string gameName, bool& isNewDay);

    // Local-clock day check under name + "ToolsTime"; no feature uses it.
    static bool GetTimeState(const std::string& name, int time);
};

// The current time text "yyyy-MM-dd HH:mm:ss": the first service's `sysTime2`, or the device
// clock when the fetch fails.
tk::Sequence GetServerTimeText(std::string& out);

// The first-seen timestamp of a feature: the text stored under "ServerTime" + gameName, or,
// when nothing is stored, the current time text, stored first.
tk::Sequence GetFirstTime(std::string gameName, std::string& out);

// The day of the month by the second service, or the device's on failure.
tk::Sequence GetDayOfMonthFromWeb(int& today);

}  // namespace gp
