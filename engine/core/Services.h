#pragma once

#include <cassert>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// The per-run subsystems a world carries (the store, the audio back end, the
// physics world …), one object per type, looked up by type.
class ServiceRegistry {
 public:
  ServiceRegistry() = default;
  ServiceRegistry(const ServiceRegistry&) = delete;
  ServiceRegistry& operator=(const ServiceRegistry&) = delete;
  ~ServiceRegistry() { Clear(); }

  // Replaces any earlier service of the same type.
  template <typename T>
  T& Provide(std::unique_ptr<T> service) {
    T& provided = *service;
    Remove<T>();
    entries_.push_back(Entry{Key<T>(), std::shared_ptr<void>(std::move(service))});
    return provided;
  }

  // The service of type T, made with its default constructor the first time it is asked for:
  // for state that every run starts without.
  template <typename T>
  T& FindOrProvide() {
    if (T* found = Find<T>()) {
      return *found;
    }
    return Provide(std::make_unique<T>());
  }

  template <typename T>
  T* Find() const {
    for (const Entry& entry : entries_) {
      if (entry.key == Key<T>()) {
        return static_cast<T*>(entry.service.get());
      }
    }
    return nullptr;
  }

  template <typename T>
  void Remove() {
    std::erase_if(entries_, [](const Entry& entry) { return entry.key == Key<T>(); });
  }

  // Services go in the reverse of the order they came, so later ones may use earlier ones.
  void Clear() {
    while (!entries_.empty()) {
      entries_.pop_back();
    }
  }

 private:
  struct Entry {
    const void* key;
    std::shared_ptr<void> service;
  };

  template <typename T>
  static const void* Key() {
    static const char key = 0;
    return &key;
  }

  std::vector<Entry> entries_;
};

}  // namespace engine
