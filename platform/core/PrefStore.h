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
    // False when changes last only as long as the process (the file could not be written).
    virtual bool CanSave() const { return true; }

protected:
    friend class PrefBatch;
    // The outermost batch begins and ends a transaction; stores whose writes cannot be torn
    // (memory) need neither.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
};

// A preference key with the type of value it holds, declared once where its rule lives
// (`inline constexpr plat::PrefKey<int> kLevel{"Level"};`), so a key is never spelled twice
// nor read as another type than it is written.
template <class V>
struct PrefKey {
    std::string_view name;
};

inline int Get(const PrefStore& store, PrefKey<int> key, int def) { return store.GetInt(key.name, def); }
inline float Get(const PrefStore& store, PrefKey<float> key, float def) { return store.GetFloat(key.name, def); }
inline std::string Get(const PrefStore& store, PrefKey<std::string> key, std::string_view def) {
    return store.GetText(key.name, def);
}
inline void Set(PrefStore& store, PrefKey<int> key, int value) { store.SetInt(key.name, value); }
inline void Set(PrefStore& store, PrefKey<float> key, float value) { store.SetFloat(key.name, value); }
inline void Set(PrefStore& store, PrefKey<std::string> key, std::string_view value) {
    store.SetText(key.name, value);
}

// A family of keys formed from an object's name and a fixed suffix ("<name>Money"): the
// suffix is declared once (`inline constexpr plat::NamedPrefKey<float> kMoney{"Money"};`)
// and every read and write of the family forms the key through it.
template <class V>
struct NamedPrefKey {
    std::string_view suffix;
    std::string For(std::string_view object) const { return std::string(object).append(suffix); }
};

inline int Get(const PrefStore& store, NamedPrefKey<int> key, std::string_view object, int def) {
    return store.GetInt(key.For(object), def);
}
inline float Get(const PrefStore& store, NamedPrefKey<float> key, std::string_view object, float def) {
    return store.GetFloat(key.For(object), def);
}
inline std::string Get(const PrefStore& store, NamedPrefKey<std::string> key, std::string_view object,
                       std::string_view def) {
    return store.GetText(key.For(object), def);
}
inline void Set(PrefStore& store, NamedPrefKey<int> key, std::string_view object, int value) {
    store.SetInt(key.For(object), value);
}
inline void Set(PrefStore& store, NamedPrefKey<float> key, std::string_view object, float value) {
    store.SetFloat(key.For(object), value);
}
inline void Set(PrefStore& store, NamedPrefKey<std::string> key, std::string_view object, std::string_view value) {
    store.SetText(key.For(object), value);
}

// Writes made while a batch lives are kept together or not at all: a kill before the
// outermost batch ends keeps none of them, so a payment and the mark that says it was paid
// never part. Batches nest; only the outermost one commits. Reads inside a batch see its
// writes.
class PrefBatch {
public:
    explicit PrefBatch(PrefStore& store) : store_(store) { store_.BeginBatch(); }
    ~PrefBatch() { store_.EndBatch(); }
    PrefBatch(const PrefBatch&) = delete;
    PrefBatch& operator=(const PrefBatch&) = delete;

private:
    PrefStore& store_;
};

}  // namespace plat
