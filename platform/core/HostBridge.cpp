/*
 * Reads a host's answer as whichever type the caller wants, and passes host messages through a
 * locked inbox. Each As method visits the variant in value_ with one lambda per alternative: an
 * absent answer reads as empty, zero or false, and a text is parsed strictly when a number is
 * wanted. PostMessage adds to inbox_ and DrainMessages empties it, both under mutex_, so they may
 * run on different threads.
 */
#include "platform/core/HostBridge.h"

#include <spdlog/spdlog.h>

#include "platform/core/Format.h"

namespace plat {
namespace {

// Joins several lambdas into one callable. The using line puts their call operators into one
// overload set, so visit picks by exact type and a bool does not end up in the int lambda.
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

}  // namespace

std::string HostResult::AsText() const {
    return std::visit(Overloaded{[](std::monostate) { return std::string(); },
                                 [](int v) { return std::to_string(v); },
                                 [](bool v) { return std::string(v ? "True" : "False"); },
                                 [](const std::string& v) { return v; }},
                      value_);
}

int HostResult::AsInt() const {
    return std::visit(Overloaded{[](std::monostate) { return 0; }, [](int v) { return v; },
                                 [](bool v) { return v ? 1 : 0; },
                                 [](const std::string& v) {
                                     // The whole text must be an integer in range: "3.5" and an
                                     // empty text both log and give 0, whereas no answer at all
                                     // gives 0 silently.
                                     const auto parsed = text::TryParseInt(v);
                                     if (!parsed) {
                                         spdlog::warn("host: answer '{}' is not an integer; reading 0", v);
                                     }
                                     return parsed.value_or(0);
                                 }},
                      value_);
}

double HostResult::AsDouble() const {
    return std::visit(Overloaded{[](std::monostate) { return 0.0; },
                                 [](int v) { return static_cast<double>(v); },
                                 [](bool v) { return v ? 1.0 : 0.0; },
                                 [](const std::string& v) {
                                     const auto parsed = text::TryParseDouble(v);
                                     if (!parsed) {
                                         spdlog::warn("host: answer '{}' is not a number; reading 0", v);
                                     }
                                     return parsed.value_or(0.0);
                                 }},
                      value_);
}

bool HostResult::AsBool() const {
    return std::visit(Overloaded{[](std::monostate) { return false; }, [](int v) { return v != 0; },
                                 [](bool v) { return v; },
                                 [](const std::string& v) {
                                     // Only the word true counts, in any letter case, which covers
                                     // the "True" that AsText writes; "1" gives false.
                                     return v.size() == 4 && (v[0] == 't' || v[0] == 'T') &&
                                            (v[1] == 'r' || v[1] == 'R') && (v[2] == 'u' || v[2] == 'U') &&
                                            (v[3] == 'e' || v[3] == 'E');
                                 }},
                      value_);
}

void HostBridge::PostMessage(HostMessage message) {
    std::lock_guard lock(mutex_);
    inbox_.push_back(std::move(message));
}

std::vector<HostMessage> HostBridge::DrainMessages() {
    std::vector<HostMessage> drained;
    std::lock_guard lock(mutex_);
    // Swapping takes the whole inbox in posting order and keeps the lock short; the caller handles
    // the messages after the mutex is released, so a handler may post again.
    drained.swap(inbox_);
    return drained;
}

}  // namespace plat
