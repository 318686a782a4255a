// Calls from the game to the host application: every call names a static method of the one
// host class and goes through the host bridge.
#pragma once

#include <string>
#include <vector>

#include "platform/core/HostBridge.h"

namespace gp {

inline constexpr const char* kHostClass = "com.brindlecove.pipfield.api.VessiqRequest";

struct AdUtility {
    // The bridge's master switch; on from the start.
    static inline bool isAd = true;

    // Fire-and-forget: calls the host method and ignores any result.
    static void AndriodMessage(const std::string& method);
    static void AndriodMessage(const std::string& method, const std::string& text);
    static void AndriodMessage(const std::string& method, std::vector<plat::HostArg> args);
    // The same, skipped while the switch is off.
    static void Universal(const std::string& method);
    static void Universal(const std::string& method, const std::string& text);
    static void Universal(const std::string& method, std::vector<plat::HostArg> args);
    // Query: makes an instance of the host class, then calls the method for its result.
    static plat::HostResult GetAndiordMsg(const std::string& method);
    static plat::HostResult GetAndiordMsg(const std::string& method, const std::string& text);
    static plat::HostResult GetAndiordMsg(const std::string& method, std::vector<plat::HostArg> args);
};

struct MirvoUtility {
    static inline bool isAd = false;
    static inline bool isBuyAd = false;
    static inline int day = 0;
};

}  // namespace gp
