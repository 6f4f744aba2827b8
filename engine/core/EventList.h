#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

using ListenerId = uint64_t;

// A list of callbacks a widget or component raises, like a button's click.
// Persistent listeners are the ones a scene builder wires up; run-time
// listeners are added by code and are the only ones RemoveAllListeners drops.
//
// A listener that lives in a component is added with that component as its
// owner: it is dropped when the owner is destroyed, so it may capture the
// owner's `this`. A one-shot listener is dropped after its first call.
template <typename... Args>
class EventList {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener listener) { return Add(std::move(listener), Terms{}); }
  ListenerId AddListener(const Trackable& owner, Listener listener) {
    return Add(std::move(listener), Terms::OwnedBy(owner));
  }
  ListenerId AddOneShotListener(Listener listener) {
    Terms terms;
    terms.once = true;
    return Add(std::move(listener), std::move(terms));
  }
  ListenerId AddOneShotListener(const Trackable& owner, Listener listener) {
    Terms terms = Terms::OwnedBy(owner);
    terms.once = true;
    return Add(std::move(listener), std::move(terms));
  }
  ListenerId AddPersistentListener(Listener listener) {
    Terms terms;
    terms.persistent = true;
    return Add(std::move(listener), std::move(terms));
  }

  void RemoveListener(ListenerId id) {
    std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
  }
  void RemoveAllListeners() {
    std::erase_if(entries_, [](const Entry& entry) { return !entry.terms.persistent; });
  }

  // Persistent listeners run first, then run-time ones, each in the order added.
  // Listeners added or removed by a listener take effect from the next call.
  void Invoke(Args... args) {
    DropOrphans();
    const std::vector<Entry> snapshot = entries_;
    for (bool persistent : {true, false}) {
      for (const Entry& entry : snapshot) {
        if (entry.terms.persistent != persistent || entry.OwnerGone()) {
          continue;  // an owner destroyed by an earlier listener of this call
        }
        if (entry.terms.once && !Take(entry.id)) {
          continue;  // already called by a nested Invoke
        }
        entry.listener(args...);
      }
    }
  }

  size_t ListenerCount() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const Entry& entry) { return !entry.OwnerGone(); });
  }

 private:
  struct Terms {
    std::weak_ptr<const void> owner;
    bool owned = false;
    bool once = false;
    bool persistent = false;

    static Terms OwnedBy(const Trackable& owner) {
      Terms terms;
      terms.owner = owner.LifetimeToken();
      terms.owned = true;
      return terms;
    }
  };
  struct Entry {
    ListenerId id;
    Terms terms;
    Listener listener;

    bool OwnerGone() const { return terms.owned && terms.owner.expired(); }
  };

  ListenerId Add(Listener listener, Terms terms) {
    entries_.push_back(Entry{++lastId_, std::move(terms), std::move(listener)});
    return lastId_;
  }

  bool Take(ListenerId id) {
    return std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; }) > 0;
  }

  void DropOrphans() {
    std::erase_if(entries_, [](const Entry& entry) { return entry.OwnerGone(); });
  }

  std::vector<Entry> entries_;
  ListenerId lastId_ = 0;
};

}  // namespace engine
