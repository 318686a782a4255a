// The conformance check for hosts (glintpop --check-host): every outbound host method the
// game uses, called with the argument forms it sends, against the configured host. Each
// method's answer must have the kind the game reads (no answer, text, a number as text, an
// integer, a boolean), and the messages it causes must come to the objects the game names,
// with payloads the game's readers take (tier state, coin result, records, login, …).
//
// A table of methods with answered / wrong kind / missing / threw, then one line
// "N passed, M failed". A team writing a real host runs it against theirs.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "automation/ServiceSet.h"
#include "platform/core/HostBridge.h"

namespace gp {

struct HostCheckRow {
    std::string method;
    std::string status;  // "answered", "wrong kind", "missing" or "threw"
    std::string detail;  // what came, or what was wrong
    bool passed() const { return status == "answered"; }
};

// Calls every method on `bridge`; `advance(seconds)` lets that much host time pass (the
// host's answers arrive in the bridge's queue meanwhile).
std::vector<HostCheckRow> CheckHost(plat::HostBridge& bridge, const std::function<void(double)>& advance);

// Prints the table and the summary line; answers the exit status (0 when all passed).
int PrintHostCheck(const std::vector<HostCheckRow>& rows, std::ostream& out);

// The check against a desktop host on a fresh data folder (its wallet is the check's own).
// Status 0 when all passed, 1 when some failed, 2 when the host did not start.
int RunHostCheck(HostKind kind, std::ostream& out);

}  // namespace gp
