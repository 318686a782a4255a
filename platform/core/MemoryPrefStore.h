// PrefStore held in memory: for unit tests and for runs that must not touch the disk.
// Same reading rules as the persistent store; nothing survives the object.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/core/PrefStore.h"

namespace plat {

class MemoryPrefStore final : public PrefStore {
public:
    int GetInt(std::string_view key, int def) const override;
    float GetFloat(std::string_view key, float def) const override;
    std::string GetText(std::string_view key, std::string_view def) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetText(std::string_view key, std::string_view value) override;

    bool Has(std::string_view key) const override;
    void Delete(std::string_view key) override;
    std::optional<PrefType> TypeOf(std::string_view key) const override;

private:
    // Alternatives in PrefType order.
    using Value = std::variant<std::int64_t, double, std::string>;

    const Value* Find(std::string_view key, PrefType wanted) const;

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace plat
