#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a handle can point at. The object owns a lifetime token;
// handles watch it, so they read as empty once the object is destroyed.
class Trackable {
 public:
  Trackable() = default;
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() = default;

  std::weak_ptr<const void> LifetimeToken() const { return token_; }
  bool IsAlive() const { return token_ != nullptr; }
  // True from World::Destroy until the end of the frame, when the object goes.
  virtual bool IsBeingDestroyed() const { return false; }

 protected:
  // Called by the owner when the object is destroyed; handles read empty from then on.
  void ExpireHandles() { token_.reset(); }

 private:
  std::shared_ptr<const void> token_ = std::make_shared<char>(0);
};

// A weak reference to a node or component: never dangles, reads as empty
// (nullptr, false) once its target is destroyed. Destroy takes effect at the
// end of the frame; until then Get() still finds the target, while Live() does
// not: game code asking "is it still there?" uses Live().
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: implicit like a pointer
  Handle(T* target)          // NOLINT: implicit like a pointer
      : target_(target) {
    if (target != nullptr) {
      lifetime_ = target->LifetimeToken();
    }
  }
  Handle(T& target) : Handle(&target) {}  // NOLINT: implicit like a pointer

  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other)  // NOLINT: implicit upcast
      : Handle(other.Get()) {}

  T* Get() const { return lifetime_.expired() ? nullptr : target_; }
  // The target while it is alive and not being destroyed, else nullptr.
  T* Live() const {
    T* target = Get();
    return target != nullptr && !target->IsBeingDestroyed() ? target : nullptr;
  }
  bool IsLive() const { return Live() != nullptr; }
  T* operator->() const {
    T* target = Get();
    assert(target != nullptr && "dereferenced an empty handle: check it before use");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }

  template <typename U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(Get()));
  }

  void Reset() { *this = Handle(); }
  // The target's lifetime token, readable from any thread (it never touches the target).
  const std::weak_ptr<const void>& lifetime() const { return lifetime_; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> lifetime_;
};

}  // namespace engine
