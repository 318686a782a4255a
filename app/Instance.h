// `X::Instance`: the live component of a type in the current game. A view registers itself
// when it wakes (`Instance = GetHandle<X>()`); Get() finds it in the running Game's registry
// and reads null once it is destroyed or when another game has started, so a new Game needs
// no list of statics to clear.
#pragma once

#include <any>
#include <typeindex>
#include <unordered_map>

#include "toolkit/Handle.h"

namespace gp {

// One handle per component type, owned by a Game.
class InstanceRegistry {
public:
    template <class C>
    void Set(tk::Handle<C> handle) {
        slots_[std::type_index(typeid(C))] = std::move(handle);
    }
    template <class C>
    C* Find() const {
        auto it = slots_.find(std::type_index(typeid(C)));
        if (it == slots_.end()) return nullptr;
        const auto* handle = std::any_cast<tk::Handle<C>>(&it->second);
        return handle ? handle->Get() : nullptr;
    }

private:
    std::unordered_map<std::type_index, std::any> slots_;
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

}  // namespace gp
