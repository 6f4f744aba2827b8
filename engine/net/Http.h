#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Result.h"

namespace engine {

class World;

struct HttpSettings {
  double connectTimeoutSeconds = 5.0;  // real seconds to reach the server
  double totalTimeoutSeconds = 20.0;   // real seconds for the whole transfer, redirects included
  size_t maxResponseBytes = 4u << 20;  // a longer body fails the request
  int maxRedirects = 3;                // followed only to http and https addresses
};

struct HttpResponse {
  long status = 0;   // the HTTP status (2xx), 0 for a file
  std::string body;  // at most HttpSettings::maxResponseBytes
};

using HttpResult = Result<HttpResponse>;

// HTTP GET for one world, on libcurl, on a thread of its own. Only http, https and file
// addresses are fetched, redirects only to http and https, TLS certificates are verified, and
// every failure (refused address, no connection, timeout, HTTP error status, a body over the
// limit) comes back as a failure whose text says why. Completions run on the main thread,
// through the world's queue, early in a later frame; a request whose owner is gone by then,
// or whose client has been destroyed, never calls back. Destroying the client stops its
// thread and abandons the transfers still running.
class Http : public Trackable {
 public:
  using Done = std::function<void(HttpResult)>;

  Http(World& world, HttpSettings settings = {});
  ~Http() override;
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // The world's client, made with the default settings when first asked for.
  static Http& Of(World& world);
  // Replaces the world's client (its requests in flight are abandoned): tests and tools.
  static Http& Install(World& world, HttpSettings settings);

  // Starts a GET and returns at once; call on the main thread. `owner` (a node or component)
  // ties the completion to its lifetime; without one it lives as long as the client.
  void Get(std::string url, Handle<Trackable> owner, Done onDone);
  void Get(std::string url, Done onDone) {
    Get(std::move(url), Handle<Trackable>(this), std::move(onDone));
  }

  // Requests started and not yet handed to the main thread.
  size_t InFlight() const;
  const HttpSettings& settings() const { return settings_; }

 private:
  class Worker;

  World& world_;
  HttpSettings settings_;
  std::unique_ptr<Worker> worker_;  // last: stopped first, before what it uses goes
};

}  // namespace engine
