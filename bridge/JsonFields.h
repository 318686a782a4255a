// Reading JSON texts from outside the game (host payloads, time services, the configuration
// document) into records by exact member name.
//
// A document must be a JSON value no longer than its cap. A member that is missing (or
// null) keeps the record's default; a member of another type refuses the whole document,
// so a half-understood payload never grants anything. Integers must fit 32 bits; a number
// with a fraction is not an integer. Callers log nothing themselves: every refusal is
// logged here once with what was being read and why, never with the text itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gp::jsonfields {

// The parsed text, or nullopt (logged) when it is too long or not JSON.
std::optional<nlohmann::json> ParseDocument(std::string_view text, std::size_t maxBytes, std::string_view what);

class ObjectReader {
public:
    // `value` must outlive the reader. A value that is not an object fails at once.
    ObjectReader(const nlohmann::json& value, std::string what);

    void Int(std::string_view name, int& out);
    void Int(std::string_view name, std::optional<int>& out);
    void Float(std::string_view name, float& out);
    void Float(std::string_view name, std::optional<float>& out);
    void Bool(std::string_view name, bool& out);
    void Text(std::string_view name, std::string& out);
    // The member, or nullptr when it is missing or null.
    const nlohmann::json* Member(std::string_view name) const;
    // An array member, or nullptr when missing; another type fails.
    const nlohmann::json* Array(std::string_view name, std::size_t maxEntries);
    // An object member, or nullptr when missing; another type fails.
    const nlohmann::json* Object(std::string_view name);

    void Fail(std::string reason);
    bool Ok() const { return ok_; }
    // Logs the first failure (once) and returns Ok().
    bool Finish();
    const std::string& What() const { return what_; }

private:
    const nlohmann::json& value_;
    std::string what_;
    bool ok_ = true;
    bool logged_ = false;
    std::string reason_;
};

// Reads a JSON number as a 32-bit integer: whole numbers in range only.
std::optional<int> AsInt(const nlohmann::json& value);

}  // namespace gp::jsonfields
