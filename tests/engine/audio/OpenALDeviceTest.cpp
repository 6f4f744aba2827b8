#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/audio/OpenALAudioBackend.h"
#include "engine/core/Log.h"

namespace {

// Its own program: OpenAL reads ALSOFT_DRIVERS once, on the first device it
// opens, and this test must be first to pretend the machine has no sound card.
TEST(OpenALDeviceTest, OpeningWithoutASoundCardFailsWithOneLogLine) {
  ::setenv("ALSOFT_DRIVERS", "none", 1);
  engine::LogCapture log;
  auto opened = engine::OpenALAudioBackend::Open();
  EXPECT_FALSE(opened);
  EXPECT_NE(opened.Error().find("without sound"), std::string::npos) << opened.Error();
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
