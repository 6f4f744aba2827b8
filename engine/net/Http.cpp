/*
 * Fetches addresses with GET on one thread per client and brings each outcome back to the main
 * thread. Get checks the address and gives the worker a Transfer, which waits in a mutex-guarded
 * list until the thread moves it into its own map and drives it through curl's multi interface.
 * When curl reports the end, the transfer becomes a response or a failure text and is posted to
 * the world's queue. The posted completions hold a weak token of the client, so those still queued
 * when it dies are dropped.
 */
#include "engine/net/Http.h"

#include <atomic>
#include <cassert>
#include <cctype>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/core/World.h"

namespace engine {
namespace {

constexpr int kPollMilliseconds = 1000;  // the longest the thread sleeps without a wake-up

// Global initialisation has to come before other curl use and is wanted once per process, while
// each world may have a client of its own.
void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The part below a millisecond is cut off: 2.5 seconds give 2500, 0.0129 give 12.
long Milliseconds(double seconds) {
  return static_cast<long>(seconds * 1000.0);
}

// Why curl must not be given the address, or nothing when it may: only http, https and file
// addresses that curl's own parser reads are fetched.
std::optional<std::string> Refusal(const std::string& url) {
  CURLU* parsed = curl_url();
  std::optional<std::string> refusal;
  char* scheme = nullptr;
  // With flags of 0 curl insists on a scheme, so an address without one is refused here instead of
  // being taken for http.
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) {
    refusal = "not a valid address";
  } else if (std::string_view(scheme) != "http" && std::string_view(scheme) != "https" &&
             std::string_view(scheme) != "file") {
    refusal = fmt::format("the {} scheme is not fetched, only http, https and file", scheme);
  }
  // The refusal text has its own copy of the scheme by now. After a failed parse the pointer is
  // still null, which curl_free accepts.
  curl_free(scheme);
  curl_url_cleanup(parsed);
  return refusal;
}

// One request on its way: the easy handle and what its completion needs.
struct Transfer {
  std::string url;
  Handle<Trackable> owner;
  Http::Done onDone;
  CURL* easy = nullptr;
  std::string body;
  size_t limit = 0;
  bool overLimit = false;
  char error[CURL_ERROR_SIZE] = {};

  // curl calls this for each piece of the body. The sum is checked before appending, so the body
  // cannot pass the limit: with 4194304 bytes allowed and 4194000 held, a piece of 304 still fits
  // and one of 305 ends the transfer.
  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.limit) {
      // The write error alone would not say why, so this flag lets Outcome name the limit.
      transfer.overLimit = true;
      return 0;  // curl ends the transfer with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
  }
};

}  // namespace

// The thread that runs every transfer of one client through curl's multi interface.
class Http::Worker {
 public:
  Worker(World& world, const HttpSettings& settings, std::weak_ptr<const void> client)
      : world_(world), settings_(settings), client_(std::move(client)), multi_(curl_multi_init()) {
    // Started in the constructor's body, when every member the loop uses has been built.
    thread_ = std::thread([this] { Run(); });
  }

  // Once the thread is joined nobody else touches the lists or curl's handles, so the rest runs
  // without the lock.
  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    // Abandoned transfers go here, on the owner's thread, with the callbacks they hold.
    for (auto& [easy, transfer] : active_) {
      // curl wants an easy handle taken out of the multi handle before its cleanup, and the multi
      // handle cleaned up last.
      curl_multi_remove_handle(multi_, easy);
      curl_easy_cleanup(easy);
    }
    for (auto& transfer : incoming_) {
      curl_easy_cleanup(transfer->easy);
    }
    curl_multi_cleanup(multi_);
  }

  void Add(std::unique_ptr<Transfer> transfer) {
    // Done before locking: no other thread can see the handle yet, and the worker is not held up.
    Configure(*transfer);
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(transfer));
      // Counted while the lock is held, so the worker cannot finish the transfer and subtract it
      // first, which would wrap the unsigned count.
      ++inFlight_;
    }
    // Without this a new request could wait out the poll. A wake-up sent just before the poll
    // begins is not lost; that poll returns at once.
    curl_multi_wakeup(multi_);
  }

  size_t InFlight() const { return inFlight_; }

 private:
  void Configure(Transfer& transfer) const {
    CURL* easy = curl_easy_init();
    transfer.easy = easy;
    transfer.limit = settings_.maxResponseBytes;
    curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the list above: a server's redirect must not lead to a local file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(settings_.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     Milliseconds(settings_.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(settings_.totalTimeoutSeconds));
    // Stops early when the size is announced and too large; Transfer::Write catches bodies whose
    // size is not known beforehand.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(settings_.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which does not suit a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Skirmish");
    // curl keeps this pointer and the one to the transfer itself, so the Transfer must stay at its
    // heap address until the easy handle is cleaned up.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  }

  void Run() {
    for (;;) {
      // Take the new requests.
      {
        std::lock_guard lock(mutex_);
        if (stopping_) {
          return;
        }
        for (auto& transfer : incoming_) {
          CURL* easy = transfer->easy;
          curl_multi_add_handle(multi_, easy);
          active_.emplace(easy, std::move(transfer));
        }
        incoming_.clear();
      }
      // Move every transfer on, and hand over the ones that ended.
      int running = 0;
      curl_multi_perform(multi_, &running);
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg == CURLMSG_DONE) {
          // Finish takes the handle and the result by value because the message is no longer valid
          // once the handle leaves the multi handle.
          Finish(message->easy_handle, message->data.result);
        }
      }
      // Sleeps until a socket is ready, one of curl's own timers is due, or Add or the destructor
      // wakes it.
      curl_multi_poll(multi_, nullptr, 0, kPollMilliseconds, nullptr);
    }
  }

  void Finish(CURL* easy, CURLcode code) {
    const auto found = active_.find(easy);
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    active_.erase(found);
    curl_multi_remove_handle(multi_, easy);
    // Has to come before the cleanup, since the status is read from the easy handle.
    HttpResult result = Outcome(*transfer, code);
    curl_easy_cleanup(easy);
    world_.PostToMainThread(transfer->owner, [client = client_, done = std::move(transfer->onDone),
                                              result = std::move(result)]() mutable {
      if (!client.expired()) {
        done(std::move(result));
      }
    });
    // Subtracted after posting, so a count of zero means that every completion is already in the
    // world's queue.
    --inFlight_;
  }

  HttpResult Outcome(Transfer& transfer, CURLcode code) const {
    // Tested first, because a body stopped by Transfer::Write also arrives with an error code.
    if (transfer.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
      return HttpResult::Failure(fmt::format("the response is longer than the limit of {} bytes",
                                             settings_.maxResponseBytes));
    }
    if (code != CURLE_OK) {
      return HttpResult::Failure(transfer.error[0] != '\0' ? std::string(transfer.error)
                                                           : curl_easy_strerror(code));
    }
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    // Followed redirects never show here; a 3xx status is left only when there was nothing to
    // follow. Files report 0 and pass.
    if (status >= 300) {
      return HttpResult::Failure(fmt::format("HTTP error {}", status));
    }
    return HttpResponse{status, std::move(transfer.body)};
  }

  World& world_;
  // A constant copy, so both threads may read it without the lock.
  const HttpSettings settings_;
  std::weak_ptr<const void> client_;
  CURLM* multi_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Transfer>> incoming_;    // guarded by mutex_
  bool stopping_ = false;                              // guarded by mutex_
  std::map<CURL*, std::unique_ptr<Transfer>> active_;  // the thread's own
  std::atomic<size_t> inFlight_ = 0;
  std::thread thread_;
};

Http::Http(World& world, HttpSettings settings) : world_(world), settings_(settings) {
  assert(settings_.connectTimeoutSeconds > 0.0 && settings_.totalTimeoutSeconds > 0.0 &&
         "Http: give it timeouts, or a silent server holds a request for ever");
  InitialiseCurlOnce();
  worker_ = std::make_unique<Worker>(world_, settings_, LifetimeToken());
}

Http::~Http() = default;

Http& Http::Of(World& world) {
  if (Http* http = world.services().Find<Http>()) {
    return *http;
  }
  return world.services().Provide(std::make_unique<Http>(world));
}

Http& Http::Install(World& world, HttpSettings settings) {
  return world.services().Provide(std::make_unique<Http>(world, settings));
}

void Http::Get(std::string url, Handle<Trackable> owner, Done onDone) {
  assert(onDone && "Http::Get: give it a completion");
  if (std::optional<std::string> refusal = Refusal(url)) {
    // A refusal takes the same queue as a finished transfer, but never reaches the worker and is
    // not counted by InFlight.
    world_.PostToMainThread(
        owner, [client = LifetimeToken(), done = std::move(onDone), why = std::move(*refusal)] {
          if (!client.expired()) {
            done(HttpResult::Failure(why));
          }
        });
    return;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->url = std::move(url);
  transfer->owner = std::move(owner);
  transfer->onDone = std::move(onDone);
  worker_->Add(std::move(transfer));
}

size_t Http::InFlight() const {
  return worker_->InFlight();
}

}  // namespace engine
