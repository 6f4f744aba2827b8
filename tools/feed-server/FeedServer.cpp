/*
 * Runs an HTTP server on a loopback port from its own thread, for a client that needs a promotion
 * feed to fetch. The constructor registers the routes, binds the port and starts accepting;
 * handlers then run on httplib's threads. Most handlers first pass through Delay(), which counts
 * the request and holds it back. One mutex guards the feed text, the request count and the stop
 * flag, while the other options stay as they were at construction. The destructor wakes held
 * handlers before it joins the thread.
 */
#include "FeedServer.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <utility>

#include <httplib.h>

#include "engine/render/Texture.h"

namespace tools {
namespace {

constexpr size_t kLargestBigAnswer = 64u << 20;

// Searching resumes after the inserted text, so a `to` that contains `from` is not expanded again.
// `from` must not be empty, or the search would never run out of matches.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A 32-pixel square whose colour comes from the name, as PNG bytes.
std::string PlainThumbnail(const std::string& name) {
  engine::Texture square;
  square.width = 32;
  square.height = 32;
  // The low three bytes of the hash become red, green and blue: a hash ending in 0x4080FF gives
  // about (1.0, 0.5, 0.25).
  const size_t hash = std::hash<std::string>{}(name);
  const engine::Vector4 colour{static_cast<float>(hash & 0xFF) / 255.0f,
                               static_cast<float>((hash >> 8) & 0xFF) / 255.0f,
                               static_cast<float>((hash >> 16) & 0xFF) / 255.0f, 1.0f};
  square.pixels.resize(static_cast<size_t>(square.width) * square.height * 4);
  for (int y = 0; y < square.height; ++y) {
    for (int x = 0; x < square.width; ++x) {
      square.SetPixel(x, y, colour);
    }
  }
  engine::Result<std::string> png = engine::EncodePng(square);
  return png ? png.Value() : std::string();
}

}  // namespace

FeedServer::FeedServer(Options options)
    : options_(std::move(options)), server_(std::make_unique<httplib::Server>()) {
  // One request a connection, so that stopping never waits out a kept-alive one.
  server_->set_keep_alive_max_count(1);
  Route();
  // Both branches leave -1 on failure, so a positive port_ means the socket is bound; otherwise no
  // thread is started.
  port_ = options_.port == 0
              ? server_->bind_to_any_port("127.0.0.1")
              : (server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1);
  if (port_ > 0) {
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // The socket already takes connections; a stop before the accept loop runs would be lost.
    while (!server_->is_running()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

FeedServer::~FeedServer() {
  {
    // Set under the mutex so that a handler between testing the flag and going to sleep cannot
    // miss the wake-up. Handlers must be released before the join, because the listening thread
    // waits for them to finish.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  server_->stop();
  if (thread_.joinable()) {
    thread_.join();
  }
}

std::string FeedServer::base() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

void FeedServer::SetFeed(std::string feed) {
  std::lock_guard lock(mutex_);
  options_.feed = std::move(feed);
}

int FeedServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool FeedServer::Delay() {
  std::unique_lock lock(mutex_);
  // Counted on arrival, so a request still being held already shows in requests(). /hang skips
  // this method and is not counted.
  ++requests_;
  const auto wait = std::chrono::duration<double>(options_.delaySeconds);
  // wait_for returns the flag's value, so a full delay gives true and a stop cuts it short with
  // false.
  return !stopped_.wait_for(lock, wait, [this] { return stopping_; });
}

void FeedServer::WaitForStop() {
  std::unique_lock lock(mutex_);
  stopped_.wait(lock, [this] { return stopping_; });
}

void FeedServer::Route() {
  server_->Get("/feed.json", [this](const httplib::Request&, httplib::Response& response) {
    if (!Delay()) {
      return;
    }
    if (options_.hangFeed) {
      WaitForStop();
      return;
    }
    std::string feed;
    {
      // Taken only after the delay, so a held request serves a feed set meanwhile. base() must not
      // lock mutex_, which is already held here and is not recursive.
      std::lock_guard lock(mutex_);
      feed = ReplaceAll(options_.feed, "{base}", base());
    }
    response.set_content(feed, "application/json");
  });
  server_->Get(R"(/thumbs/([A-Za-z0-9_-]+)\.png)", [this](const httplib::Request& request,
                                                          httplib::Response& response) {
    if (!Delay()) {
      return;
    }
    const std::string name = request.matches[1];
    if (options_.failingThumbnails.contains(name)) {
      response.status = 404;
      response.set_content("no such picture", "text/plain");
      return;
    }
    response.set_content(options_.thumbnail ? options_.thumbnail(name) : PlainThumbnail(name),
                         "image/png");
  });
  server_->Get("/hang", [this](const httplib::Request&, httplib::Response&) { WaitForStop(); });
  server_->Get("/redirect", [this](const httplib::Request& request, httplib::Response& response) {
    if (Delay()) {
      response.set_redirect(request.get_param_value("to"));
    }
  });
  server_->Get("/hops", [this](const httplib::Request& request, httplib::Response& response) {
    if (!Delay()) {
      return;
    }
    // The leading "0" turns a missing n into 0. With n=3 the client goes to n=2, n=1 and then the
    // feed: three redirects, each counted and delayed.
    const int left = std::stoi("0" + request.get_param_value("n"));
    if (left > 1) {
      response.set_redirect("/hops?n=" + std::to_string(left - 1));
    } else {
      response.set_redirect("/feed.json");
    }
  });
  server_->Get("/big", [this](const httplib::Request& request, httplib::Response& response) {
    if (!Delay()) {
      return;
    }
    const size_t bytes =
        std::min<size_t>(std::stoull("0" + request.get_param_value("bytes")), kLargestBigAnswer);
    response.set_content(std::string(bytes, 'x'), "text/plain");
  });
}

std::string SampleFeed() {
  // If the file cannot be opened, the result is an empty string.
  std::ifstream file(SKIRMISH_SAMPLE_FEED);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace tools
