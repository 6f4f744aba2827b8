/*
 * Checks which addresses OpenURL accepts, and who receives them, without a real browser. The
 * fixture writes a shell script named xdg-open into a temporary folder and puts that folder at the
 * front of PATH; the script appends each address to a file that the first test polls and compares.
 * The second test swaps in a handler of its own and checks that accepted addresses go there while
 * the script's file stays absent. Both capture the log to count the lines that a refusal or
 * failure leaves.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ScopedEnvironment.h"
#include "support/TempFolder.h"
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

std::string SearchPathWith(const std::filesystem::path& folder) {
  const char* path = std::getenv("PATH");
  return folder.string() + ":" + (path != nullptr ? path : "/usr/bin:/bin");
}

// Puts a fake xdg-open first on the search path; it writes each address it is given to a
// file, one per line, instead of starting a browser.
class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path opener = folder_ / "xdg-open";
    // The stream is a temporary, so the script is written out and closed before chmod and before
    // anything runs it. The quotes around $1 keep an address with spaces or shell characters
    // whole, and >> adds to the earlier lines.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened_.string() << "'\n";
    ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
  }

  // The opener runs in a process of its own, so its line turns up a little later.
  std::vector<std::string> OpenedOnceThereAre(size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<std::string> lines;
    do {
      // Each pass reads the whole file afresh; a file that does not exist yet gives no lines.
      lines.clear();
      std::ifstream file(opened_);
      for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
      }
      if (lines.size() >= count) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    // After the deadline this returns whatever has arrived, so the caller's comparison fails and
    // shows the shortfall.
    return lines;
  }

  // The order matters: path_ is built from folder_ and is destroyed before it, so PATH is restored
  // before the folder goes.
  TempFolder folder_;
  std::filesystem::path opened_ = folder_ / "opened.txt";
  ScopedEnvironment path_{"PATH", SearchPathWith(folder_.path())};
};

struct UrlCase {
  const char* url;
  bool opens;
};

TEST_F(OpenUrlTest, OpensOnlyWebAddressesAndNeverThroughAShell) {
  const std::vector<UrlCase> cases = {
      {"https://play.google.com/store/apps/details?id=com.quillmarsh.skirmish", true},
      {"HtTpS://Example.com", true},
      {"http://example.com:8080/a/b?q=1&r=$(id)#top", true},  // one argument: nothing runs
      {"http://user@example.com/", true},
      {"http://[::1]:8000/", true},
      {"", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com/", false},
      {"example.com", false},
      {"--help", false},
      {"http:example.com", false},
      {"http://", false},
      {"http:///path", false},
      {"https://:443/", false},
      {"https://user@/", false},
      {"http://x; rm -rf ~", false},
      {"http://example.com/\nhttp://evil.example", false},
      {"http://example.com/\t", false},
      {"http://example.com/\x7f", false},
  };
  std::vector<std::string> expected;
  for (const UrlCase& testCase : cases) {
    LogCapture log;
    Result<bool> opened = OpenURL(testCase.url);
    EXPECT_EQ(opened.Ok(), testCase.opens) << testCase.url << ": " << opened.Error();
    if (testCase.opens) {
      expected.push_back(testCase.url);
      // Waiting here before the next address keeps the file in the order of the calls, since each
      // opener is a separate process.
      EXPECT_EQ(OpenedOnceThereAre(expected.size()), expected) << testCase.url;
    } else {
      EXPECT_EQ(log.Count("not opening"), 1u) << testCase.url;
      EXPECT_EQ(log.Lines().size(), 1u) << "one log line, even for an address with a newline";
    }
  }
  EXPECT_EQ(OpenedOnceThereAre(expected.size()), expected) << "refused addresses never ran";
}

TEST_F(OpenUrlTest, AReplacedHandlerGetsCheckedAddressesInsteadOfTheBrowser) {
  std::vector<std::string> handled;
  UrlHandler previous = SetUrlHandler([&handled](const std::string& url) -> Result<bool> {
    handled.push_back(url);
    if (url.ends_with("/broken")) {
      return Result<bool>::Failure("the store app is missing");
    }
    return true;
  });
  LogCapture log;
  EXPECT_TRUE(OpenURL("https://example.com/privacy"));
  EXPECT_FALSE(OpenURL("mailto:someone@example.com"));
  Result<bool> broken = OpenURL("https://example.com/broken");
  // Put back before an ASSERT can leave the test, because the handler refers to the local handled.
  SetUrlHandler(std::move(previous));

  EXPECT_EQ(handled, (std::vector<std::string>{"https://example.com/privacy",
                                               "https://example.com/broken"}));
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.Error(), "cannot open \"https://example.com/broken\": the store app is missing");
  EXPECT_EQ(log.Count("cannot open"), 1u);
  EXPECT_FALSE(std::filesystem::exists(opened_)) << "the browser was not asked";
}

}  // namespace
}  // namespace engine
