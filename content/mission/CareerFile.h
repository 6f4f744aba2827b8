#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace content {

// One environment of the career: the gameplay scene that plays it, its map file
// (content/maps/<map>.json) and the names of its looping ambience and music in the sound
// library.
struct Environment {
  std::string scene;
  std::string map;
  std::string ambience;
  std::string music;
};

struct Career {
  int levels = 0;                         // the career's last level number
  std::vector<Environment> environments;  // environment n is the n-th, from 1
};

// Reads the career data file: {"levels": N (>= 1), "environments": [ {scene, map, ambience,
// music}, ... ]}, every field required and a string, none empty, scene names unique. Unknown
// fields are refused, with a message naming the entry and the field.
engine::Result<Career> LoadCareerFile(const std::filesystem::path& file);
engine::Result<Career> ParseCareer(std::string_view jsonText);

// content/data/career.json in the source tree.
std::filesystem::path DefaultCareerFile();

// The career of the source tree's data file, read once; empty (no levels, no environments)
// when the file cannot be read, which has then been logged.
const Career& TheCareer();

}  // namespace content
