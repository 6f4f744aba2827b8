/*
 * Checks that decoding a downloaded picture respects its byte and side limits and fails with a
 * reason for anything else. The pictures are encoded in memory, so the tests need neither files
 * nor a network.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/DownloadedImage.h"

namespace {

// Encodes a picture of one uniform value, four bytes to a pixel. Both sides must be positive for a
// real picture to result.
std::vector<uint8_t> Png(int width, int height) {
  engine::Texture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<size_t>(width) * height * 4, 200);
  const std::string png = engine::EncodePng(picture).Value();
  return {png.begin(), png.end()};
}

TEST(DownloadedImageTest, DecodesWithinTheLimits) {
  // The width of 64 equals maxSide, so this also shows that the limit itself is allowed.
  const engine::ImageLimits limits{.maxBytes = 4096, .maxSide = 64};
  engine::Result<engine::Texture> picture = engine::DecodeDownloadedImage(Png(64, 32), limits);
  ASSERT_TRUE(picture.Ok()) << picture.Error();
  EXPECT_EQ(picture.Value().width, 64);
  EXPECT_EQ(picture.Value().height, 32);
  EXPECT_FALSE(picture.Value().repeat);
}

TEST(DownloadedImageTest, RefusesWhatIsOverALimitOrNotAPicture) {
  struct Case {
    std::vector<uint8_t> bytes;
    engine::ImageLimits limits;
    std::string why;
  };
  const std::vector<uint8_t> text{'<', 'h', 't', 'm', 'l', '>'};
  std::vector<uint8_t> cut = Png(16, 16);
  cut.resize(cut.size() / 2);
  // Width and height go over by one pixel separately, so each side has to be checked. The 64 × 64
  // picture fits by side and fails on bytes alone.
  const Case cases[] = {
      {Png(65, 8), {.maxBytes = 4096, .maxSide = 64}, "over the limit of 64 pixels"},
      {Png(8, 65), {.maxBytes = 4096, .maxSide = 64}, "over the limit of 64 pixels"},
      {Png(64, 64), {.maxBytes = 10, .maxSide = 64}, "over the limit of 10"},
      {text, {}, "not an image"},
      {{}, {}, "no image data"},
      {cut, {}, "image"},
  };
  for (const Case& test : cases) {
    engine::Result<engine::Texture> picture =
        engine::DecodeDownloadedImage(test.bytes, test.limits);
    ASSERT_FALSE(picture.Ok()) << test.why;
    EXPECT_NE(picture.Error().find(test.why), std::string::npos) << picture.Error();
  }
}

}  // namespace
