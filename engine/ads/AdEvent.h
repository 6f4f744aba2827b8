#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One event of an advert object (loaded, closed …). The SDK raises it on its own thread,
// never on the game's: a handler must hand what it does to the main thread
// (World::PostToMainThread). Handlers are added on the main thread, usually before the load
// that raises them. Copies of an event share its handlers, so the SDK's queued work keeps
// them alive after the object that owns the event is gone.
template <typename... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(Handler handler) {
    std::lock_guard lock(handlers_->mutex);
    handlers_->list.push_back(std::move(handler));
  }

  // Drops every handler: an advert that is released raises nothing more.
  void Clear() {
    std::lock_guard lock(handlers_->mutex);
    handlers_->list.clear();
  }

  // Calls every handler, in the order added, from a snapshot taken under the lock, so a handler
  // may add or clear handlers.
  void Raise(const Args&... args) const {
    std::vector<Handler> snapshot;
    {
      std::lock_guard lock(handlers_->mutex);
      snapshot = handlers_->list;
    }
    for (const Handler& handler : snapshot) {
      handler(args...);
    }
  }

  size_t HandlerCount() const {
    std::lock_guard lock(handlers_->mutex);
    return handlers_->list.size();
  }

 private:
  struct Handlers {
    std::mutex mutex;
    std::vector<Handler> list;
  };
  std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
};

// What a failed load reports.
struct AdLoadFailure {
  std::string message;
};

}  // namespace engine
