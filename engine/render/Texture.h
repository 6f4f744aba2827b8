#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/math/Vector.h"

namespace engine {

// An RGBA8 image on the CPU: rows from top to bottom, sRGB colour, straight alpha. The renderer
// uploads it with mipmaps on first use and keeps the copy for as long as the texture lives.
struct Texture {
  int width = 0;                // pixels
  int height = 0;               // pixels
  std::vector<uint8_t> pixels;  // width * height * 4 bytes
  bool repeat = true;           // wrap beyond 0..1, else clamp to the edge
  bool smooth = true;           // bilinear with mipmaps, else nearest (pixel art, fonts)

  // Colour at a pixel, each channel in [0, 1].
  Vector4 Pixel(int x, int y) const;
  void SetPixel(int x, int y, Vector4 colour);
};

using SharedTexture = std::shared_ptr<const Texture>;

// Larger images than this (pixels on a side) are refused by the loaders.
inline constexpr int kMaxTextureSide = 4096;

// Decodes a PNG (or any format stb_image reads) into RGBA8. Fails, with one log line, for a
// missing or damaged file or one whose sides exceed maxSide.
Result<Texture> LoadTexture(const std::filesystem::path& path, int maxSide = kMaxTextureSide);
Result<Texture> DecodeTexture(std::span<const uint8_t> bytes, int maxSide = kMaxTextureSide);
// The same without the log line, for callers that report the failure their own way.
Result<Texture> TryDecodeTexture(std::span<const uint8_t> bytes, int maxSide = kMaxTextureSide);
// Makes the image's corners transparent outside quarter circles of `radius` pixels, with an
// anti-aliased edge: a picture for a rounded frame.
void RoundCorners(Texture& texture, float radius);
// The PNG file's bytes, without logging.
Result<std::string> EncodePng(const Texture& texture);
// Writes a PNG; fails, with one log line, when the file cannot be written.
Result<bool> SaveTexture(const Texture& texture, const std::filesystem::path& path);

// Procedural textures. Every one tiles seamlessly and gives the same pixels for the same
// parameters on every machine. Colours are sRGB in [0, 1].

struct NoiseTextureParams {
  int size = 128;  // pixels on a side
  uint32_t seed = 1;
  Vector4 dark{0.35f, 0.35f, 0.35f, 1.0f};
  Vector4 light{0.65f, 0.65f, 0.65f, 1.0f};
  int cells = 8;    // noise lattice cells across the texture at the coarsest octave
  int octaves = 4;  // each octave has twice the cells and half the weight of the one before
};
Texture MakeNoiseTexture(const NoiseTextureParams& params = {});

struct BrickTextureParams {
  int size = 128;
  uint32_t seed = 1;
  Vector4 brick{0.55f, 0.27f, 0.20f, 1.0f};
  Vector4 mortar{0.75f, 0.72f, 0.66f, 1.0f};
  int rows = 8;               // brick courses across the texture
  int bricksPerRow = 4;       // every other course is offset by half a brick
  float mortarWidth = 0.08f;  // fraction of a course's height
  float variation = 0.12f;    // per-brick brightness spread, [0, 1]
};
Texture MakeBrickTexture(const BrickTextureParams& params = {});

struct TileTextureParams {
  int size = 128;
  uint32_t seed = 1;
  Vector4 tile{0.70f, 0.70f, 0.68f, 1.0f};
  Vector4 grout{0.40f, 0.40f, 0.40f, 1.0f};
  int tiles = 4;             // tiles across the texture (square grid)
  float groutWidth = 0.05f;  // fraction of a tile's side
  float variation = 0.08f;
};
Texture MakeTileTexture(const TileTextureParams& params = {});

struct StripeTextureParams {
  int size = 64;
  uint32_t seed = 1;
  Vector4 first{0.95f, 0.75f, 0.10f, 1.0f};
  Vector4 second{0.10f, 0.10f, 0.10f, 1.0f};
  int stripes = 4;       // pairs of stripes across the texture
  bool diagonal = true;  // 45-degree hazard stripes, else vertical bands
  float wear = 0.1f;     // noise mixed in, [0, 1]
};
Texture MakeStripeTexture(const StripeTextureParams& params = {});

// Ready-made surfaces in their own colours, with the sun's highlight mask in alpha (1 where the
// surface shines most, 0 where it does not shine at all). Each repeat is one natural module of
// the surface (a concrete slab, sixteen brick courses, four planks, two by two steel plates),
// so that what repeats reads as built that way; the textures carry no large blotches that
// would give the repeat away from afar, leaving variation on that scale to the mesh.
struct SurfaceTextureParams {
  int size = 512;  // pixels on a side
  uint32_t seed = 1;
};
Texture MakeConcreteTexture(const SurfaceTextureParams& params = {});    // a 4 m slab
Texture MakeBrickWallTexture(const SurfaceTextureParams& params = {});   // 1.2 m of wall
Texture MakeSandTexture(const SurfaceTextureParams& params = {});        // 3 m, rippled
Texture MakeSnowTexture(const SurfaceTextureParams& params = {});        // 4 m of drifts
Texture MakeMetalPlateTexture(const SurfaceTextureParams& params = {});  // 2 m of plates
Texture MakeWoodPlankTexture(const SurfaceTextureParams& params = {});   // 1.2 m of planks
Texture MakeGrassTexture(const SurfaceTextureParams& params = {});       // 3 m of turf
// Light, for the water's own colour to tint.
Texture MakeWaterTexture(const SurfaceTextureParams& params = {});  // 6 m of ripples

}  // namespace engine
