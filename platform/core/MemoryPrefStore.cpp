/*
 * Keeps preferences in an ordered map from key to a variant whose active alternative also records
 * the value's type. Reads go through Find, which answers null for a missing key and for a value of
 * another type, so both end in the caller's default. A write replaces value and type together.
 */
#include "platform/core/MemoryPrefStore.h"

#include <cmath>

#include <spdlog/spdlog.h>

namespace plat {

const MemoryPrefStore::Value* MemoryPrefStore::Find(std::string_view key, PrefType wanted) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return nullptr;
    }
    // Valid only while the variant's alternatives and PrefType keep the same order; moving one
    // without the other would make reads accept the wrong type.
    const auto actual = static_cast<PrefType>(it->second.index());
    if (actual != wanted) {
        spdlog::debug("pref '{}' holds {} but {} was read; using the default", key,
                      PrefTypeName(actual), PrefTypeName(wanted));
        return nullptr;
    }
    return &it->second;
}

int MemoryPrefStore::GetInt(std::string_view key, int def) const {
    const Value* v = Find(key, PrefType::Int);
    // The narrowing loses nothing, because SetInt stores only values that came from an int.
    return v ? static_cast<int>(std::get<std::int64_t>(*v)) : def;
}

float MemoryPrefStore::GetFloat(std::string_view key, float def) const {
    const Value* v = Find(key, PrefType::Float);
    return v ? static_cast<float>(std::get<double>(*v)) : def;
}

std::string MemoryPrefStore::GetText(std::string_view key, std::string_view def) const {
    const Value* v = Find(key, PrefType::Text);
    return v ? std::get<std::string>(*v) : std::string(def);
}

void MemoryPrefStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(std::in_place_index<0>, value));
}

void MemoryPrefStore::SetFloat(std::string_view key, float value) {
    // Returns before the map is touched, so an earlier value of the key keeps both its value and
    // its type.
    if (std::isnan(value)) {
        spdlog::warn("pref '{}': refusing to store NaN", key);
        return;
    }
    values_.insert_or_assign(std::string(key), Value(std::in_place_index<1>, value));
}

void MemoryPrefStore::SetText(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::in_place_index<2>, std::string(value)));
}

bool MemoryPrefStore::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPrefStore::Delete(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
}

std::optional<PrefType> MemoryPrefStore::TypeOf(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return static_cast<PrefType>(it->second.index());
}

}  // namespace plat
