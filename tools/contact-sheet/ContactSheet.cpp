// contact-sheet OUT.png COLUMNS IN.png...: lays screenshots out in a grid, left to right and
// top to bottom in the order given, each shrunk by --shrink (a box filter), on a dark ground
// with a gap between them, and writes the sheet as a PNG. The pictures may differ in size;
// each cell is as large as the largest.

#include <algorithm>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace {

constexpr int kGap = 8;  // pixels between and round the cells
const engine::Vector4 kGround{0.08f, 0.08f, 0.09f, 1.0f};

// Each pixel the mean of a shrink x shrink block.
engine::Texture Shrunk(const engine::Texture& image, int shrink) {
  engine::Texture small;
  small.width = image.width / shrink;
  small.height = image.height / shrink;
  small.pixels.resize(static_cast<size_t>(small.width) * small.height * 4);
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      engine::Vector4 sum(0.0f);
      for (int dy = 0; dy < shrink; ++dy) {
        for (int dx = 0; dx < shrink; ++dx) {
          sum += image.Pixel(x * shrink + dx, y * shrink + dy);
        }
      }
      small.SetPixel(x, y, sum / static_cast<float>(shrink * shrink));
    }
  }
  return small;
}

void Paste(engine::Texture& sheet, const engine::Texture& image, int left, int top) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      engine::Vector4 pixel = image.Pixel(x, y);
      pixel.w = 1.0f;
      sheet.SetPixel(left + x, top + y, pixel);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Lays screenshots out in a grid on one PNG."};
  std::string outFile;
  int columns = 3;
  int shrink = 2;
  std::vector<std::string> inFiles;
  cli.add_option("out", outFile, "sheet to write (PNG)")->required();
  cli.add_option("columns", columns, "pictures across")->required()->check(CLI::Range(1, 16));
  cli.add_option("pictures", inFiles, "screenshots, in order")->required();
  cli.add_option("--shrink", shrink, "each picture's size divided by")->check(CLI::Range(1, 8));
  CLI11_PARSE(cli, argc, argv);

  // The loader logs each failure itself.
  std::vector<engine::Texture> pictures;
  int cellWidth = 0, cellHeight = 0;
  for (const std::string& file : inFiles) {
    engine::Result<engine::Texture> loaded = engine::LoadTexture(file);
    if (!loaded) {
      return 1;
    }
    pictures.push_back(Shrunk(loaded.Value(), shrink));
    cellWidth = std::max(cellWidth, pictures.back().width);
    cellHeight = std::max(cellHeight, pictures.back().height);
  }

  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  const int across = std::min(columns, static_cast<int>(pictures.size()));
  engine::Texture sheet;
  sheet.width = kGap + across * (cellWidth + kGap);
  sheet.height = kGap + rows * (cellHeight + kGap);
  if (sheet.width > engine::kMaxTextureSide || sheet.height > engine::kMaxTextureSide) {
    engine::Log::Error("contact-sheet: {} x {} pixels is too large; shrink more", sheet.width,
                       sheet.height);
    return 1;
  }
  sheet.pixels.resize(static_cast<size_t>(sheet.width) * sheet.height * 4);
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) {
      sheet.SetPixel(x, y, kGround);
    }
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    Paste(sheet, pictures[i], kGap + column * (cellWidth + kGap), kGap + row * (cellHeight + kGap));
  }
  return engine::SaveTexture(sheet, outFile) ? 0 : 1;
}
