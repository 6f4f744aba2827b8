/*
 * Checks the sound library against the files it serves and pins how it behaves when they are
 * absent or unreadable. The first test walks names to files and then files back to names, so the
 * two lists cannot drift apart. The others call Sound() twice for one name to show that the
 * result, good or null, is remembered. The sound folder is shared by the tests, so the fixture
 * restores it after each one.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/TempFolder.h"
#include <gtest/gtest.h>

#include "content/sounds/SoundLibrary.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Log.h"

namespace {

using content::Sound;
using content::SoundNames;

// Puts the library back on the checked-in files whatever a test pointed it at.
class SoundLibraryTest : public ::testing::Test {
 protected:
  void TearDown() override { content::SetSoundFolder(checkedIn_); }

 private:
  // Read while the fixture is constructed, before the test body can point the library elsewhere.
  std::filesystem::path checkedIn_ = content::SoundFolder();
};

TEST_F(SoundLibraryTest, EveryNamedSoundIsAShortMonoFileOrALoopAndEveryFileIsNamed) {
  std::set<std::string> named;
  for (std::string_view name : SoundNames()) {
    named.emplace(name);
    auto clip = engine::LoadAudioClip(content::SoundFolder() / (std::string(name) + ".ogg"));
    // Must be an ASSERT: the lines below call Value(), which needs a loaded clip.
    ASSERT_TRUE(clip) << clip.Error();
    EXPECT_EQ(clip.Value()->channels(), 1) << name;
    EXPECT_EQ(clip.Value()->sampleRate(), 22050) << name;
    const double seconds = clip.Value()->lengthSeconds();
    // Loops: the music and each environment's ambience.
    if (name.starts_with("music_") || name.starts_with("ambience_")) {
      EXPECT_TRUE(seconds >= 20.0 && seconds <= 40.0) << name << " lasts " << seconds << " s";
    } else {
      EXPECT_TRUE(seconds > 0.02 && seconds < 3.0) << name << " lasts " << seconds << " s";
    }
  }
  // The set folds duplicates together, so a repeated name leaves it smaller than the list.
  EXPECT_EQ(named.size(), SoundNames().size()) << "a name is listed twice";
  for (const auto& file : std::filesystem::directory_iterator(content::SoundFolder())) {
    EXPECT_TRUE(named.contains(file.path().stem().string()))
        << file.path() << " is generated but the library does not name it";
  }
}

TEST_F(SoundLibraryTest, ASoundLoadsOnceAndIsShared) {
  const engine::AudioClipRef first = Sound("gun_pistol");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "gun_pistol");
  EXPECT_EQ(Sound("gun_pistol"), first);
}

TEST_F(SoundLibraryTest, MissingOrBadFilesGiveNullClipsLoggedOnce) {
  testing_support::TempFolder folder;
  std::ofstream(folder / "ui_click.ogg") << "not a sound";

  // Switching folders must also forget remembered failures, or the second pass would log nothing
  // for ui_click.
  for (const std::filesystem::path& place : {folder.path() / "absent", folder.path()}) {
    content::SetSoundFolder(place);
    engine::LogCapture log;
    EXPECT_EQ(Sound("ui_click"), nullptr) << place;
    EXPECT_EQ(Sound("ui_click"), nullptr) << place;
    if (place == folder.path()) {
      EXPECT_EQ(Sound("gun_pistol"), nullptr) << "a file that is not there";
      // One line for ui_click, which exists but does not decode, and one for gun_pistol; the
      // repeated ui_click call adds none.
      EXPECT_EQ(log.Lines().size(), 2u) << "one line per bad file, each once";
    } else {
      EXPECT_EQ(Sound("gun_pistol"), nullptr);
      EXPECT_EQ(log.Lines().size(), 1u) << "a missing folder is reported once";
    }
  }
}

}  // namespace
