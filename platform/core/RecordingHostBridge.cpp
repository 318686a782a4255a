/*
 * Records calls and created instances, and answers each call from a handler found by method name.
 * Fixed results are stored as handlers too, so whichever of SetResult and SetHandler came last for
 * a name decides.
 */
#include "platform/core/RecordingHostBridge.h"

namespace plat {

HostResult RecordingHostBridge::CallStatic(std::string_view className, std::string_view method,
                                           std::vector<HostArg> args) {
    // Recorded before the lookup, so calls without a script appear as well and a handler already
    // finds its own call in Calls().
    calls_.push_back(HostCall{std::string(className), std::string(method), std::move(args)});
    const auto it = handlers_.find(method);
    if (it == handlers_.end()) {
        return {};
    }
    // Copies: a handler may call the bridge again or rescript its own method while it runs.
    const Handler handler = it->second;
    const HostCall call = calls_.back();
    return handler(call);
}

bool RecordingHostBridge::CreateInstance(std::string_view className) {
    instances_.emplace_back(className);
    return createInstanceResult_;
}

void RecordingHostBridge::SetResult(std::string_view method, HostResult result) {
    handlers_.insert_or_assign(std::string(method),
                               [result = std::move(result)](const HostCall&) { return result; });
}

void RecordingHostBridge::SetHandler(std::string_view method, Handler handler) {
    handlers_.insert_or_assign(std::string(method), std::move(handler));
}

// Only the answers go; recorded calls, instances and the CreateInstance answer stay.
void RecordingHostBridge::ClearScript() { handlers_.clear(); }

std::vector<HostCall> RecordingHostBridge::TakeCalls() {
    std::vector<HostCall> taken;
    taken.swap(calls_);
    return taken;
}

}  // namespace plat
