// Weak references to scene objects that read as dead as soon as the object is destroyed,
// even though the memory is only released at the end of the frame.
#pragma once

#include <memory>

namespace tk {

// Shared between an object and every handle to it; `alive` falls at Destroy().
struct Liveness {
    bool alive = true;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object, std::weak_ptr<Liveness> life) : object_(object), life_(std::move(life)) {}

    bool Alive() const {
        auto life = life_.lock();
        return object_ != nullptr && life && life->alive;
    }
    explicit operator bool() const { return Alive(); }
    // Null when dead: every access goes through a liveness check.
    T* Get() const { return Alive() ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Handle& other) const { return object_ == other.object_; }
    // The address, for identity only; never dereference it.
    const T* Identity() const { return object_; }

private:
    T* object_ = nullptr;
    std::weak_ptr<Liveness> life_;
};

}  // namespace tk
