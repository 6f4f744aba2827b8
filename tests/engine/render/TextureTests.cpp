/*
 * Tests the texture generators by their properties instead of against stored images: a seed fixes
 * the pixels, opposite edges join, and bricks are parted by mortar. One table of generators feeds
 * the first two checks, so a new row there is covered by both. The file tests send a picture
 * through a PNG in a temporary folder and check how three unusable inputs are refused. The last
 * test rounds the corners of a plain opaque picture and reads the alpha back.
 */
#include <fstream>

#include "support/TempFolder.h"
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace {

using engine::Texture;
using engine::Vector4;

// Mean absolute difference per channel (0..255) between two columns or rows of pixels.
double EdgeDifference(const Texture& texture, int a, int b, bool columns) {
  double sum = 0.0;
  // The index runs up to the width in both directions, down a column as well as along a row, so
  // the texture has to be square.
  for (int i = 0; i < texture.width; ++i) {
    const Vector4 first = columns ? texture.Pixel(a, i) : texture.Pixel(i, a);
    const Vector4 second = columns ? texture.Pixel(b, i) : texture.Pixel(i, b);
    // The zero weight leaves alpha out. Channels that differ by 0.1, 0.2 and 0 add 0.3 * 255 / 3 =
    // 25.5 to the sum.
    sum += glm::dot(glm::abs(first - second), Vector4(1, 1, 1, 0)) * 255.0 / 3.0;
  }
  return sum / texture.width;
}

struct Generator {
  const char* name;
  Texture (*make)(uint32_t seed);
};

// The lambdas capture nothing, which lets them convert to the plain function pointer in Generator.
const Generator kGenerators[] = {
    {"noise", [](uint32_t seed) { return engine::MakeNoiseTexture({.seed = seed}); }},
    {"brick", [](uint32_t seed) { return engine::MakeBrickTexture({.seed = seed}); }},
    {"tile", [](uint32_t seed) { return engine::MakeTileTexture({.seed = seed}); }},
    {"stripe", [](uint32_t seed) { return engine::MakeStripeTexture({.seed = seed}); }},
    {"concrete",
     [](uint32_t seed) { return engine::MakeConcreteTexture({.size = 128, .seed = seed}); }},
    {"brick wall",
     [](uint32_t seed) { return engine::MakeBrickWallTexture({.size = 128, .seed = seed}); }},
    {"sand", [](uint32_t seed) { return engine::MakeSandTexture({.size = 128, .seed = seed}); }},
    {"snow", [](uint32_t seed) { return engine::MakeSnowTexture({.size = 128, .seed = seed}); }},
    {"metal",
     [](uint32_t seed) { return engine::MakeMetalPlateTexture({.size = 128, .seed = seed}); }},
    {"wood",
     [](uint32_t seed) { return engine::MakeWoodPlankTexture({.size = 128, .seed = seed}); }},
    {"grass", [](uint32_t seed) { return engine::MakeGrassTexture({.size = 128, .seed = seed}); }},
    {"water", [](uint32_t seed) { return engine::MakeWaterTexture({.size = 128, .seed = seed}); }},
};

TEST(ProceduralTexture, SameSeedSamePixelsAndOtherSeedOtherPixels) {
  for (const Generator& generator : kGenerators) {
    SCOPED_TRACE(generator.name);
    const Texture first = generator.make(7);
    EXPECT_EQ(first.pixels.size(), static_cast<size_t>(first.width) * first.height * 4);
    // A second call with the same seed must repeat every pixel, so a generator cannot carry random
    // state over from one call to the next.
    EXPECT_EQ(generator.make(7).pixels, first.pixels);
    EXPECT_NE(generator.make(8).pixels, first.pixels);
  }
}

TEST(ProceduralTexture, WrapsWithoutASeam) {
  // Across the wrap (last column to first) the change is no bigger than between neighbours
  // inside the image, which a seam would break.
  for (const Generator& generator : kGenerators) {
    SCOPED_TRACE(generator.name);
    const Texture texture = generator.make(3);
    const int last = texture.width - 1;
    double inside = 0.0;
    for (int i = 0; i < last; ++i) {
      // The largest step between neighbours is the yardstick, so hard edges within a pattern, such
      // as brick against mortar, do not count as a seam.
      inside = std::max(inside, EdgeDifference(texture, i, i + 1, true));
    }
    // The extra 1.0 allows one level out of 255 on top of the largest inner step.
    EXPECT_LE(EdgeDifference(texture, last, 0, true), inside + 1.0);
    double insideRows = 0.0;
    for (int i = 0; i < last; ++i) {
      insideRows = std::max(insideRows, EdgeDifference(texture, i, i + 1, false));
    }
    EXPECT_LE(EdgeDifference(texture, last, 0, false), insideRows + 1.0);
  }
}

TEST(ProceduralTexture, BricksShowMortarBetweenBricks) {
  // Eight courses in 128 pixels are 16 pixels high each, and four bricks per row are 32 pixels
  // wide each.
  const Texture bricks = engine::MakeBrickTexture({.size = 128, .rows = 8, .bricksPerRow = 4});
  int mortar = 0;
  for (int y = 0; y < bricks.height; ++y) {
    for (int x = 0; x < bricks.width; ++x) {
      // Mortar is the pale colour; brick is red over green.
      const Vector4 pixel = bricks.Pixel(x, y);
      mortar += pixel.y > 0.5f ? 1 : 0;
    }
  }
  const double share = static_cast<double>(mortar) / (bricks.width * bricks.height);
  EXPECT_GT(share, 0.05);
  EXPECT_LT(share, 0.30);
  // A course boundary (every 16 pixels) is mortar all the way across.
  for (int x = 0; x < bricks.width; x += 9) {
    // Steps of 9 do not divide the 32 pixel brick width, so the samples fall at varying places
    // along the bricks and not just at the joints.
    EXPECT_GT(bricks.Pixel(x, 16).y, 0.5f) << x;
  }
}

TEST(TextureFile, SavedPngLoadsBackPixelForPixel) {
  testing_support::TempFolder folder;
  const Texture original = engine::MakeTileTexture({.size = 32});
  ASSERT_TRUE(engine::SaveTexture(original, folder / "tile.png").Ok());
  engine::Result<Texture> loaded = engine::LoadTexture(folder / "tile.png");
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  EXPECT_EQ(loaded.Value().width, 32);
  // PNG is lossless, so the match can be exact. With the width checked above, equal pixel arrays
  // also settle the height.
  EXPECT_EQ(loaded.Value().pixels, original.pixels);
}

TEST(TextureFile, RefusesMissingDamagedAndOversizedImagesWithOneLogLine) {
  testing_support::TempFolder folder;
  // This file is a sound PNG with a side of 64, so only the limit of 32 passed in its case can get
  // it refused.
  ASSERT_TRUE(engine::SaveTexture(engine::MakeNoiseTexture({.size = 64}), folder / "big.png"));
  std::ofstream(folder / "junk.png") << "not a png at all";

  struct Case {
    const char* name;
    std::filesystem::path path;
    int maxSide;
    const char* reason;
  };
  const Case cases[] = {
      {"missing", folder / "none.png", engine::kMaxTextureSide, "cannot open"},
      {"damaged", folder / "junk.png", engine::kMaxTextureSide, "not an image"},
      {"oversized", folder / "big.png", 32, "over the limit"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Made anew for each case, so the count below covers a single load.
    engine::LogCapture log;
    const engine::Result<Texture> loaded = engine::LoadTexture(test.path, test.maxSide);
    EXPECT_FALSE(loaded.Ok());
    EXPECT_NE(loaded.Error().find(test.reason), std::string::npos) << loaded.Error();
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

TEST(RoundedCorners, CutsOnlyTheCornersOutsideTheirCircles) {
  engine::Texture picture;
  picture.width = 40;
  picture.height = 20;
  // Everything starts fully opaque, so an alpha below 1 afterwards comes from the rounding.
  picture.pixels.assign(40 * 20 * 4, 255);
  // With radius 8 the top left circle is centred on (8, 8). Pixel (1, 1) has its centre at (1.5,
  // 1.5), about 9.19 away, and is cut; pixel (4, 4) is about 4.95 away and stays.
  engine::RoundCorners(picture, 8.0f);
  const auto alpha = [&](int x, int y) { return picture.Pixel(x, y).w; };
  // Every corner pixel goes; the edges beside the corners and the inside stay.
  for (const auto& [x, y] : {std::pair{0, 0}, {39, 0}, {0, 19}, {39, 19}, {1, 1}, {38, 18}}) {
    EXPECT_EQ(alpha(x, y), 0.0f) << x << "," << y;
  }
  for (const auto& [x, y] : {std::pair{8, 0}, {0, 8}, {31, 19}, {39, 11}, {20, 10}, {4, 4}}) {
    EXPECT_EQ(alpha(x, y), 1.0f) << x << "," << y;
  }
  // The arc is anti-aliased: a pixel it crosses is partly covered.
  const float crossed = alpha(2, 2);  // its centre lies 0.22 px inside the circle
  EXPECT_GT(crossed, 0.0f);
  EXPECT_LT(crossed, 1.0f);
}

}  // namespace
