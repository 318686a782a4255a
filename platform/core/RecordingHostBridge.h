// HostBridge for tests: records every call, answers from a script, and lets the test post
// host messages. A method with no scripted answer returns no result (HostResult()).
// Answers are scripted by method name alone, whatever the class.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/HostBridge.h"

namespace plat {

struct HostCall {
    std::string className;
    std::string method;
    std::vector<HostArg> args;

    bool operator==(const HostCall&) const = default;
};

class RecordingHostBridge final : public HostBridge {
public:
    using Handler = std::function<HostResult(const HostCall&)>;

    HostResult CallStatic(std::string_view className, std::string_view method,
                          std::vector<HostArg> args) override;
    bool CreateInstance(std::string_view className) override;

    void SetResult(std::string_view method, HostResult result);
    // Computes the answer from the call; replaces a fixed result for that method.
    void SetHandler(std::string_view method, Handler handler);
    void ClearScript();
    // What CreateInstance answers (true unless set).
    void SetCreateInstanceResult(bool ok) { createInstanceResult_ = ok; }

    const std::vector<HostCall>& Calls() const { return calls_; }
    std::vector<HostCall> TakeCalls();
    const std::vector<std::string>& CreatedInstances() const { return instances_; }

private:
    std::vector<HostCall> calls_;
    std::vector<std::string> instances_;
    std::map<std::string, Handler, std::less<>> handlers_;
    bool createInstanceResult_ = true;
};

}  // namespace plat
