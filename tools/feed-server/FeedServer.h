#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace tools {

// A small HTTP server on 127.0.0.1 for the promotion feed, for local play and for tests:
//   /feed.json             the feed text, with every "{base}" in it replaced by the server's
//                          own address (http://127.0.0.1:PORT)
//   /thumbs/NAME.png       the tile picture painted for NAME (404 when NAME is failing)
//   /hang                  never answered (until the server stops)
//   /redirect?to=ADDRESS   a 302 to ADDRESS, whatever its scheme
//   /hops?n=N              N redirects in a row, then the feed
//   /big?bytes=N           N bytes of text
// Every answer can be held back by a delay, to play a slow server.
class FeedServer {
 public:
  struct Options {
    std::string feed = "[]";
    int port = 0;                               // 0: a free port picked by the system
    double delaySeconds = 0.0;                  // real seconds before every answer
    bool hangFeed = false;                      // the feed itself is never answered
    std::set<std::string> failingThumbnails{};  // names answered with 404
    // The PNG bytes served for a thumbnail's name. The program serves the game's painted tiles
    // (content/promo/PromoThumbnail); by default each name gets a plain square of its own
    // colour, so the HTTP tests need none of the game.
    std::function<std::string(const std::string& name)> thumbnail{};
  };

  explicit FeedServer(Options options);
  ~FeedServer();  // stops the server and waits for its threads
  FeedServer(const FeedServer&) = delete;
  FeedServer& operator=(const FeedServer&) = delete;

  bool listening() const { return port_ > 0; }
  int port() const { return port_; }
  std::string base() const;
  std::string feedUrl() const { return base() + "/feed.json"; }
  std::string thumbnailUrl(const std::string& name) const {
    return base() + "/thumbs/" + name + ".png";
  }

  // The feed served from now on.
  void SetFeed(std::string feed);
  // Requests answered so far, to see that a client stopped asking.
  int requests() const;

 private:
  void Route();
  // Waits the options' delay, or until the server stops; false when it stopped.
  bool Delay();
  void WaitForStop();

  Options options_;
  std::unique_ptr<httplib::Server> server_;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;  // guarded by mutex_
  int requests_ = 0;       // guarded by mutex_
  int port_ = 0;
  std::thread thread_;
};

// The feed of the sample games for local play (tools/feed-server/sample-feed.json).
std::string SampleFeed();

}  // namespace tools
