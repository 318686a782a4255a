// What belongs to one game and is reached by a static name, kept in the running Game's
// registry so that a new Game starts with none of it and needs no list of statics to clear:
// - `X::Instance` (InstanceOf): the live component of a type. A view registers itself when
//   it wakes (`Instance = GetHandle<X>()`); Get() reads null once it is destroyed or when
//   another game has started.
// - PerGame<V>: a value spelled like a static (`AdUtility::isAd`) that each game starts at
//   its default.
// - Singleton<C> (app/ViewFramework.h): an object the game owns and destroys with it.
#pragma once

#include <any>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/Handle.h"

namespace gp {

// One handle per component type, owned by a Game.
class InstanceRegistry {
    // A key of its own for each type: cheaper to look up than a type_index, whose hash reads
    // the type's name (views look for each other every frame).
    template <class C>
    static const void* KeyOf() {
        static constexpr char key = 0;
        return &key;
    }

public:
    template <class C>
    void Set(tk::Handle<C> handle) {
        slots_[KeyOf<C>()] = std::move(handle);
    }
    template <class C>
    C* Find() const {
        auto it = slots_.find(KeyOf<C>());
        if (it == slots_.end()) return nullptr;
        const auto* handle = std::any_cast<tk::Handle<C>>(&it->second);
        return handle ? handle->Get() : nullptr;
    }

    // The current value of the PerGame at `key`; made from `initial` on first use.
    template <class V>
    V& Value(const void* key, const V& initial) {
        auto it = values_.find(key);
        if (it == values_.end()) it = values_.emplace(key, std::make_shared<V>(initial)).first;
        return *static_cast<V*>(it->second.get());
    }

    // The object this game owns for type C; null before Own<C>() made it.
    template <class C>
    C* Owned() const {
        auto it = ownedIndex_.find(KeyOf<C>());
        return it == ownedIndex_.end() ? nullptr : static_cast<C*>(owned_[it->second].get());
    }
    // Takes `object` as this game's C, replacing (and destroying) any earlier one.
    template <class C>
    C& Own(std::unique_ptr<C> object) {
        Disown<C>();
        C& result = *object;
        ownedIndex_[KeyOf<C>()] = owned_.size();
        owned_.push_back(std::shared_ptr<void>(std::move(object)));
        return result;
    }
    template <class C>
    void Disown() {
        auto it = ownedIndex_.find(KeyOf<C>());
        if (it == ownedIndex_.end()) return;
        std::shared_ptr<void> gone = std::move(owned_[it->second]);
        ownedIndex_.erase(it);
        gone.reset();
    }
    // Destroys the owned objects, the latest first: the game calls it before its scene goes,
    // since they hold parts of the scene.
    void ReleaseOwned() {
        while (!owned_.empty()) {
            std::shared_ptr<void> last = std::move(owned_.back());
            owned_.pop_back();
            last.reset();
        }
        ownedIndex_.clear();
    }
    ~InstanceRegistry() { ReleaseOwned(); }

private:
    std::unordered_map<const void*, std::any> slots_;
    std::unordered_map<const void*, std::shared_ptr<void>> values_;
    // In order of creation; a disowned slot stays as an empty pointer.
    std::vector<std::shared_ptr<void>> owned_;
    std::unordered_map<const void*, std::size_t> ownedIndex_;
};

// The running game's registry; null between games.
InstanceRegistry* CurrentInstances();

template <class C>
class InstanceOf {
public:
    C* Get() const {
        const InstanceRegistry* registry = CurrentInstances();
        return registry ? registry->template Find<C>() : nullptr;
    }
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    C* operator->() const { return Get(); }
    InstanceOf& operator=(tk::Handle<C> handle) {
        if (InstanceRegistry* registry = CurrentInstances()) registry->Set(std::move(handle));
        return *this;
    }
};

// A value of one game under a static's name: `static inline PerGame<bool> isAd{true};` reads
// and assigns like the bool it holds, and every new Game sees `true` again. Between games
// (no Game running) it keeps a value of its own.
template <class V>
class PerGame {
public:
    PerGame(V initial) : initial_(initial), outside_(std::move(initial)) {}
    PerGame(const PerGame&) = delete;
    PerGame& operator=(const PerGame&) = delete;

    V& Get() const {
        InstanceRegistry* registry = CurrentInstances();
        return registry ? registry->Value(this, initial_) : outside_;
    }
    operator V&() const { return Get(); }
    PerGame& operator=(V value) {
        Get() = std::move(value);
        return *this;
    }
    PerGame& operator+=(const V& value) {
        Get() += value;
        return *this;
    }
    PerGame& operator-=(const V& value) {
        Get() -= value;
        return *this;
    }

private:
    const V initial_;
    mutable V outside_;
};

}  // namespace gp
