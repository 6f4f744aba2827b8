// app-icons OUT_DIR NAME: paints the game's icon at the desktop's usual sizes into a hicolor
// theme tree, OUT_DIR/<size>x<size>/apps/NAME.png, for the install to copy into place.

#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

#include "content/ui/AppIcon.h"
#include "engine/render/Texture.h"

int main(int argc, char** argv) {
  CLI::App cli{"Paints the game's icon at the hicolor theme's sizes."};
  std::string outDir;
  std::string name;
  cli.add_option("out", outDir, "theme folder to fill (…/icons/hicolor)")->required();
  cli.add_option("name", name, "icon name, the application's identifier")->required();
  CLI11_PARSE(cli, argc, argv);

  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const engine::Texture icon = content::AppIconPicture(size);
    const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(outDir) / sizeName / "apps";
    std::filesystem::create_directories(folder);
    if (!engine::SaveTexture(icon, folder / (name + ".png"))) {
      return 1;
    }
  }
  return 0;
}
