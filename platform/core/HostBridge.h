// The bridge to the host application around the game.
//
// Outbound: the game calls static methods of a host class by class and method name with
// text or integer arguments and gets a text, integer, boolean or no result; queries first
// make an instance with the class's no-argument constructor (CreateInstance). Calls run on
// the main thread and return when the host method returns.
// Inbound: the host answers later with (object name, method, text) messages. Any thread may
// post them; the game's frame loop drains the queue at the start of each frame and delivers
// them by object name, so an answer never runs inside the call that caused it.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plat {

using HostArg = std::variant<int, std::string>;

// A host method's answer. The readers convert leniently so a surprising answer type never
// breaks the caller: no result reads as "", 0 and false.
class HostResult {
public:
    using Value = std::variant<std::monostate, int, bool, std::string>;

    HostResult() = default;
    HostResult(int value) : value_(value) {}
    HostResult(bool value) : value_(value) {}
    HostResult(std::string value) : value_(std::move(value)) {}
    HostResult(const char* value) : value_(std::string(value)) {}

    const Value& value() const { return value_; }
    bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }

    // Integers in decimal, booleans as "True"/"False".
    std::string AsText() const;
    // Text is read as a whole decimal integer; other text reads 0, with a log line.
    int AsInt() const;
    // Text is read as a decimal number ("12.5"); other text reads 0, with a log line.
    double AsDouble() const;
    // Text is true when it is "true" in any case, integers when non-zero.
    bool AsBool() const;

    bool operator==(const HostResult&) const = default;

private:
    Value value_;
};

struct HostMessage {
    std::string objectName;
    std::string method;
    std::string text;

    bool operator==(const HostMessage&) const = default;
};

// Why a call gave no answer, where a host can tell (for the host check; callers read a
// failed call as no answer and need not look).
enum class HostFailure { None, MissingClass, MissingMethod, Threw };

class HostBridge {
public:
    virtual ~HostBridge() = default;

    virtual HostResult CallStatic(std::string_view className, std::string_view method,
                                  std::vector<HostArg> args) = 0;
    virtual bool CreateInstance(std::string_view className) = 0;
    // How the last CallStatic or CreateInstance ended; None when it reached the method.
    virtual HostFailure LastFailure() const { return HostFailure::None; }

    // Thread-safe.
    void PostMessage(HostMessage message);
    // Everything posted so far, oldest first; the queue is left empty.
    std::vector<HostMessage> DrainMessages();

private:
    std::mutex mutex_;
    std::vector<HostMessage> inbox_;
};

}  // namespace plat
