// Persistent key-value preferences: every game value that must survive a restart lives here,
// one key per value, written at the moment it changes.
//
// A key holds one typed value: an integer (stored as 64 bits, read as int), a float (stored
// as double) or a text. Writing a key replaces its value and type. Reading a key that is
// missing or holds another type returns the caller's default and never fails; a type
// mismatch is logged at debug level. Keys are arbitrary texts (any bytes); implementations
// treat them as data, never as code.
//
// The game owns one store for its lifetime and calls it from the main thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

enum class PrefType { Int, Float, Text };

const char* PrefTypeName(PrefType type);  // "int", "float", "text"

class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual int GetInt(std::string_view key, int def) const = 0;
    virtual float GetFloat(std::string_view key, float def) const = 0;
    virtual std::string GetText(std::string_view key, std::string_view def) const = 0;

    // NaN is refused with a warning (the previous value stays): it cannot be stored faithfully.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetText(std::string_view key, std::string_view value) = 0;

    virtual bool Has(std::string_view key) const = 0;
    virtual void Delete(std::string_view key) = 0;
    virtual std::optional<PrefType> TypeOf(std::string_view key) const = 0;
};

}  // namespace plat
