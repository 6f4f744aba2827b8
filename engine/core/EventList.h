#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

// A list of callbacks a widget or component raises, like a button's click.
// Persistent listeners are the ones a scene builder wires up; run-time
// listeners are added by code and are the only ones RemoveAllListeners drops.
template <typename... Args>
class EventList {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener listener) { return Add(std::move(listener), false); }
  ListenerId AddPersistentListener(Listener listener) { return Add(std::move(listener), true); }

  void RemoveListener(ListenerId id) {
    std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
  }
  void RemoveAllListeners() {
    std::erase_if(entries_, [](const Entry& entry) { return !entry.persistent; });
  }

  // Persistent listeners run first, then run-time ones, each in the order added.
  // Listeners added or removed by a listener take effect from the next call.
  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = entries_;
    for (bool persistent : {true, false}) {
      for (const Entry& entry : snapshot) {
        if (entry.persistent == persistent) {
          entry.listener(args...);
        }
      }
    }
  }

  size_t ListenerCount() const { return entries_.size(); }

 private:
  struct Entry {
    ListenerId id;
    bool persistent;
    Listener listener;
  };

  ListenerId Add(Listener listener, bool persistent) {
    entries_.push_back(Entry{++lastId_, persistent, std::move(listener)});
    return lastId_;
  }

  std::vector<Entry> entries_;
  ListenerId lastId_ = 0;
};

}  // namespace engine
