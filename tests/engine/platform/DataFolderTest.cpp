/*
 * Checks which folder is chosen for the game's data, that it gets created, and how failure is
 * reported. An explicit override comes first, then an absolute XDG_DATA_HOME, then a path below
 * HOME. Each test sets the environment variables its outcome depends on before resolving, and
 * works inside a temporary folder so that created paths stay out of the user's real data.
 */
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "ScopedEnvironment.h"
#include "support/TempFolder.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testing_support::ScopedEnvironment;

class DataFolderTest : public ::testing::Test {
 protected:
  // Must stay declared before folder_, whose initialiser calls path() on it: members are
  // initialised in declaration order.
  testing_support::TempFolder temp_;
  const fs::path& folder_ = temp_.path();
};

TEST_F(DataFolderTest, UsesAndCreatesTheOverrideFolder) {
  // A valid XDG folder is set as well, so the test fails if the override doesn't take precedence.
  ScopedEnvironment xdg("XDG_DATA_HOME", (folder_ / "xdg").string());
  // Two missing levels, so the parent has to be created too.
  const fs::path wanted = folder_ / "nested" / "profile";

  Result<fs::path> resolved = ResolveDataFolder(wanted);

  ASSERT_TRUE(resolved) << resolved.Error();
  EXPECT_EQ(resolved.Value(), wanted);
  EXPECT_TRUE(fs::is_directory(wanted));
  EXPECT_TRUE(fs::is_empty(wanted)) << "the write probe must be removed";
}

enum class XdgSetting { Unset, Empty, Relative, Absolute };

struct EnvironmentCase {
  const char* label;
  XdgSetting xdg;
  // Joined to the test folder with the path operator /, so it must not start with a slash: an
  // absolute right side would replace the folder.
  const char* expected;  // relative to the test folder
};

// Names the case in gtest's messages instead of dumping its bytes.
void PrintTo(const EnvironmentCase& testCase, std::ostream* out) {
  *out << testCase.label;
}

class DataFolderEnvironmentTest : public DataFolderTest,
                                  public ::testing::WithParamInterface<EnvironmentCase> {
 protected:
  // nullopt stands for a variable that is not set, while an empty string sets it to nothing, which
  // keeps those two cases distinct. Every enumerator returns inside the switch, so the last return
  // is reached only by a value outside the enum.
  std::optional<std::string> XdgValue(XdgSetting setting) const {
    switch (setting) {
      case XdgSetting::Unset:
        return std::nullopt;
      case XdgSetting::Empty:
        return "";
      case XdgSetting::Relative:
        return "relative/xdg";
      case XdgSetting::Absolute:
        return (folder_ / "xdg").string();
    }
    return std::nullopt;
  }
};

TEST_P(DataFolderEnvironmentTest, FollowsXdgRules) {
  ScopedEnvironment xdg("XDG_DATA_HOME", XdgValue(GetParam().xdg));
  // HOME is usable in every case, so the absolute case also proves that XDG_DATA_HOME wins over
  // it.
  ScopedEnvironment home("HOME", (folder_ / "home").string());

  Result<fs::path> resolved = ResolveDataFolder(std::nullopt);

  ASSERT_TRUE(resolved) << resolved.Error();
  EXPECT_EQ(resolved.Value(), folder_ / GetParam().expected);
  EXPECT_TRUE(fs::is_directory(resolved.Value()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderEnvironmentTest,
    ::testing::Values(
        EnvironmentCase{"AbsoluteXdg", XdgSetting::Absolute, "xdg/skirmish"},
        EnvironmentCase{"RelativeXdgIgnored", XdgSetting::Relative, "home/.local/share/skirmish"},
        EnvironmentCase{"EmptyXdgIgnored", XdgSetting::Empty, "home/.local/share/skirmish"},
        EnvironmentCase{"UnsetXdg", XdgSetting::Unset, "home/.local/share/skirmish"}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

TEST_F(DataFolderTest, FailsWithFolderAndReasonWhenItCannotBeCreated) {
  // Paths at and below a regular file cannot be made folders even by root, which
  // permission bits would not stop.
  std::ofstream(folder_ / "file") << "not a folder";
  // The first path would need the file as its parent, and the second is the file itself. Both must
  // give the same reason.
  for (const fs::path& wanted : {folder_ / "file" / "sub", folder_ / "file"}) {
    // Created anew for each path, so the count below covers one attempt: a failure logs exactly
    // one line.
    LogCapture log;

    Result<fs::path> resolved = ResolveDataFolder(wanted);

    ASSERT_FALSE(resolved) << wanted;
    EXPECT_EQ(resolved.Error(),
              "cannot create the data folder " + wanted.string() + ": Not a directory");
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

TEST_F(DataFolderTest, FailsWithoutHomeOrXdg) {
  // With no override and both variables unset there is nothing left to build a path from, so
  // resolving must fail and name HOME in the message.
  ScopedEnvironment xdg("XDG_DATA_HOME", std::nullopt);
  ScopedEnvironment home("HOME", std::nullopt);

  Result<fs::path> resolved = ResolveDataFolder(std::nullopt);

  ASSERT_FALSE(resolved);
  EXPECT_NE(resolved.Error().find("HOME"), std::string::npos) << resolved.Error();
}

}  // namespace
}  // namespace engine
