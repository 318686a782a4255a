/*
 * Turns outside text into a JSON document and copies typed members out of it, keeping the first
 * problem instead of throwing. ParseDocument checks length, wholeness and syntax in that order; an
 * ObjectReader then looks members up through Member and reports mismatches through Fail. Reads go
 * on after a failure, so a record may be partly filled and counts only once Finish has returned
 * true.
 */
#include "bridge/JsonFields.h"

#include <cmath>
#include <limits>

#include <spdlog/spdlog.h>

#include "bridge/HostText.h"

namespace gp::jsonfields {

std::optional<nlohmann::json> ParseDocument(std::string_view text, std::size_t maxBytes, std::string_view what) {
    if (text.size() > maxBytes) {
        spdlog::warn("{}: refused, {} bytes is over the limit of {}", what, text.size(), maxBytes);
        return std::nullopt;
    }
    // The parser stops at a NUL: the text must be whole before it is read at all.
    if (!IsWholeText(text, what)) return std::nullopt;
    // The false turns exceptions off: bad syntax comes back as a discarded value, which the next
    // check catches.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        spdlog::warn("{}: refused, not JSON ({} bytes)", what, text.size());
        return std::nullopt;
    }
    return value;
}

std::optional<int> AsInt(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            auto v = value.get<std::uint64_t>();
            // Compared while still unsigned, before narrowing: 2147483648 is refused here instead
            // of turning into a negative int.
            if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(v);
        }
        auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_float()) {
        // Some serialisers write whole numbers as 12.0.
        double d = value.get<double>();
        // The range test has to precede the cast, since converting a double outside int's range is
        // undefined. 12.0 passes; 12.5 differs from its floor 12 and is refused.
        if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(d);
    }
    return std::nullopt;
}

ObjectReader::ObjectReader(const nlohmann::json& value, std::string what) : value_(value), what_(std::move(what)) {
    if (!value_.is_object()) Fail("not a JSON object");
}

const nlohmann::json* ObjectReader::Member(std::string_view name) const {
    // After a failed construction each lookup ends here, so the typed reads leave their outputs
    // alone.
    if (!value_.is_object()) return nullptr;
    auto it = value_.find(name);
    if (it == value_.end() || it->is_null()) return nullptr;
    // Points into the caller's document, so it is valid only while that document lives unchanged.
    return &*it;
}

void ObjectReader::Fail(std::string reason) {
    // The first reason wins; later failures must not overwrite what Finish will log.
    if (!ok_) return;
    ok_ = false;
    reason_ = std::move(reason);
}

bool ObjectReader::Finish() {
    if (!ok_ && !logged_) {
        logged_ = true;
        spdlog::warn("{}: refused, {}", what_, reason_);
    }
    return ok_;
}

void ObjectReader::Int(std::string_view name, int& out) {
    // The local optional stays empty for a missing member and for a bad one, so in both cases out
    // keeps its default.
    std::optional<int> v;
    Int(name, v);
    if (v) out = *v;
}

void ObjectReader::Int(std::string_view name, std::optional<int>& out) {
    const nlohmann::json* m = Member(name);
    if (!m) return;
    auto v = AsInt(*m);
    if (!v) {
        Fail(fmt::format("member {} is not a 32-bit integer", name));
        return;
    }
    out = *v;
}

void ObjectReader::Float(std::string_view name, float& out) {
    std::optional<float> v;
    Float(name, v);
    if (v) out = *v;
}

void ObjectReader::Float(std::string_view name, std::optional<float>& out) {
    const nlohmann::json* m = Member(name);
    if (!m) return;
    if (!m->is_number()) {
        Fail(fmt::format("member {} is not a number", name));
        return;
    }
    double d = m->get<double>();
    // Tested as a double before narrowing: 1e39 is finite here but exceeds the largest float,
    // about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        Fail(fmt::format("member {} is out of range", name));
        return;
    }
    out = static_cast<float>(d);
}

void ObjectReader::Bool(std::string_view name, bool& out) {
    const nlohmann::json* m = Member(name);
    if (!m) return;
    if (!m->is_boolean()) {
        Fail(fmt::format("member {} is not a boolean", name));
        return;
    }
    out = m->get<bool>();
}

void ObjectReader::Text(std::string_view name, std::string& out) {
    const nlohmann::json* m = Member(name);
    if (!m) return;
    if (!m->is_string()) {
        Fail(fmt::format("member {} is not a text", name));
        return;
    }
    out = m->get<std::string>();
}

const nlohmann::json* ObjectReader::Array(std::string_view name, std::size_t maxEntries) {
    const nlohmann::json* m = Member(name);
    if (!m) return nullptr;
    if (!m->is_array()) {
        Fail(fmt::format("member {} is not a list", name));
        return nullptr;
    }
    // A refused list gives nullptr just like a missing one; only Ok() or Finish() tells the two
    // apart.
    if (m->size() > maxEntries) {
        Fail(fmt::format("member {} has {} entries, over the limit of {}", name, m->size(), maxEntries));
        return nullptr;
    }
    return m;
}

const nlohmann::json* ObjectReader::Object(std::string_view name) {
    const nlohmann::json* m = Member(name);
    if (!m) return nullptr;
    if (!m->is_object()) {
        Fail(fmt::format("member {} is not an object", name));
        return nullptr;
    }
    return m;
}

}  // namespace gp::jsonfields
