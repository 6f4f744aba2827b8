// Serves the sample promotion feed and its thumbnails on 127.0.0.1 until interrupted, and
// prints the --feed-url to give the game.
#include <csignal>
#include <cstdio>
#include <string>

#include "FeedServer.h"
#include <CLI/CLI.hpp>
#include <unistd.h>

#include "content/promo/PromoThumbnail.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

// The port of the feed address in content/data/promotion.json.
constexpr int kDefaultPort = 8765;

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli("Serves the sample promotion feed for local play.");
  tools::FeedServer::Options options;
  options.feed = tools::SampleFeed();
  options.port = kDefaultPort;
  options.thumbnail = content::PromoThumbnailPng;
  cli.add_option("--port", options.port,
                 "port on 127.0.0.1 (0: any free one; the game's own setting is 8765)")
      ->check(CLI::Range(0, 65535));
  cli.add_option("--delay", options.delaySeconds, "real seconds before every answer")
      ->check(CLI::Range(0.0, 600.0));
  cli.add_flag("--hang-feed", options.hangFeed, "never answer the feed");
  CLI11_PARSE(cli, argc, argv);

  tools::FeedServer server(options);
  if (!server.listening()) {
    std::fprintf(stderr, "feed-server: cannot listen on 127.0.0.1:%d\n", options.port);
    return 1;
  }
  std::printf("--feed-url %s\n", server.feedUrl().c_str());
  std::fflush(stdout);
  std::signal(SIGINT, [](int) { interrupted = 1; });
  std::signal(SIGTERM, [](int) { interrupted = 1; });
  while (interrupted == 0) {
    pause();
  }
  return 0;
}
