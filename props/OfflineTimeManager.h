// The offline-time records: the moment the game last went to the background or quit, under
// "LastTime", and the time elapsed since a stored moment (that record, or a prop's restock
// start). A stored moment is the decimal text of the serialised local date-time.
//
// One component in the scene; Instance() finds it on first use. The front end or the host
// callback reports the application going to the background (OnApplicationPause(true)) and
// quitting (OnApplicationQuit), either directly or by the messages of the same names.
// A key never written yields 0; one that holds no moment yields 0 too, with a log line.
#pragma once

#include <optional>
#include <string_view>

#include "toolkit/Component.h"

namespace gp {

enum class TimeType : int { Hour = 0, Minute = 1, Second = 2 };

class OfflineTimeManager : public tk::Component {
public:
    static OfflineTimeManager* Instance();

    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    // Elapsed since "LastTime": truncated to whole units, or fractional.
    int GetOfflineTimeToInt(TimeType type);
    double GetOfflineTimeToDouble(TimeType type);
    // Elapsed since a prop's restock start, truncated to whole units.
    int GetOfflineTimeToIntDeleteStar(TimeType type);
    int GetOfflineTimeToIntExchangeStar(TimeType type);
    int GetOfflineTimeToIntChangeColorStar(TimeType type);

protected:
    void Awake() override;
};

// The current moment under `key`, in the stored form.
void StoreMoment(std::string_view key);
// Seconds from the moment under `key` to now (negative when the clock went back); nothing
// when the key is absent or holds no moment (logged).
std::optional<double> TrySecondsSince(std::string_view key);
// The same, 0 when there is no moment.
double SecondsSince(std::string_view key);
// Elapsed time in whole units of `type`, truncated toward zero (hours for any other value).
int ToWholeUnits(double seconds, TimeType type);
double ToUnits(double seconds, TimeType type);

}  // namespace gp
