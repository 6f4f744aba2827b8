/*
 * Checks that map JSON loads into MapData and that bad input gives one exact error. A small valid
 * map is the base: the error cases swap one piece of its text, the size test adds props to it, and
 * the file tests pad it with spaces. ParseMap takes text plus a name for messages, while LoadMap
 * reads a file and uses its path as that name. A failed load returns a single-line message, with
 * the field's path where there is one, and logs that line once.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/map/MapLoader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A small valid map; the error cases each change one piece of its text.
constexpr std::string_view kTinyMap = R"({
  "name": "Tiny",
  "size": [20, 10],
  "sky": {"topColour": [0.2, 0.4, 0.8], "horizonColour": [0.7, 0.8, 0.9],
          "groundColour": [0.3, 0.3, 0.3]},
  "ambient": {"skyColour": [0.5, 0.5, 0.6], "groundColour": [0.3, 0.3, 0.2], "intensity": 0.5},
  "sun": {"colour": [1, 1, 0.9], "intensity": 1.5, "pitch": 45, "yaw": 30},
  "materials": [
    {"name": "stone", "colour": [0.5, 0.5, 0.5]},
    {"name": "wood", "colour": [0.6, 0.4, 0.2], "texture": "stripe", "textureScale": 2,
     "surface": "wood"}
  ],
  "solids": [
    {"shape": "box", "position": [0, -1, 0], "size": [20, 1, 10], "material": "stone"},
    {"shape": "ramp", "position": [2, 0, 1], "size": [2, 1, 4], "yaw": 90, "material": "wood",
     "layer": 3, "collides": false}
  ],
  "water": [
    {"position": [5, -2, 3], "size": [4, 2.5, 3], "yaw": 15, "opacity": 0.4}
  ],
  "pointSets": {
    "playerStart": [{"position": [1, 0, 2], "yaw": 90}],
    "enemySpawn": [{"position": [3, 0, 4]}]
  }
})";

// The first material and the first solid leave out their optional fields and the second ones set
// them, so one parse shows both the defaults and the values read. Fog and props are left out
// altogether.
TEST(MapLoaderTest, ReadsAMapAndFillsInOptionalFields) {
  const Result<MapData> map = ParseMap(kTinyMap, "tiny.json");
  ASSERT_TRUE(map) << map.Error();

  const MapData& data = map.Value();
  EXPECT_EQ(data.name, "Tiny");
  EXPECT_EQ(data.size, Vector2(20.0f, 10.0f));
  EXPECT_EQ(data.sun.colour, Vector3(1.0f, 1.0f, 0.9f));
  EXPECT_FALSE(data.fog.enabled);
  EXPECT_TRUE(data.props.empty());

  ASSERT_EQ(data.materials.size(), 2u);
  EXPECT_EQ(data.materials[0].texture, TextureKind::Plain);
  EXPECT_EQ(data.materials[0].textureScale, 1.0f);
  EXPECT_EQ(data.materials[0].surface, "");
  EXPECT_EQ(data.materials[1].texture, TextureKind::Stripe);
  EXPECT_EQ(data.materials[1].surface, "wood");

  ASSERT_EQ(data.solids.size(), 2u);
  EXPECT_EQ(data.solids[0].yaw, 0.0f);
  EXPECT_EQ(data.solids[0].layer, 0);
  EXPECT_TRUE(data.solids[0].collides);
  EXPECT_EQ(data.solids[1].shape, SolidShape::Ramp);
  EXPECT_EQ(data.solids[1].layer, 3);
  EXPECT_FALSE(data.solids[1].collides);

  ASSERT_EQ(data.water.size(), 1u);
  const MapWater& water = data.water[0];
  EXPECT_EQ(water.size, Vector3(4.0f, 2.5f, 3.0f));
  // The surface is the base plus the depth: -2 + 2.5.
  EXPECT_EQ(water.SurfaceHeight(), 0.5f);
  EXPECT_EQ(water.yaw, 15.0f);
  EXPECT_EQ(water.opacity, 0.4f);
  // Compared with a fresh MapWater, so the defaults may change in the struct without changing this
  // test.
  EXPECT_EQ(water.colour, MapWater{}.colour);
  EXPECT_EQ(water.visibility, MapWater{}.visibility);

  ASSERT_EQ(data.pointSets.at("enemySpawn").size(), 1u);
  EXPECT_EQ(data.pointSets.at("enemySpawn")[0].yaw, 0.0f);
  EXPECT_EQ(data.pointSets.at("playerStart")[0].yaw, 90.0f);
}

// Replaces `from` (which must occur exactly once in the tiny map) with `to`.
struct BadMapCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* label;
  // Matched byte for byte, spaces and line breaks included. A case that removes a field takes its
  // comma along, or the JSON itself would fail to parse before the field is checked.
  const char* from;
  const char* to;
  const char* path;  // empty for errors about the whole document
  // Compared as a prefix, so it may stop before the end of a longer message, such as one that goes
  // on with the parser's own detail.
  const char* reason;
};

void PrintTo(const BadMapCase& badCase, std::ostream* out) {
  *out << badCase.label;
}

class BadMapTest : public ::testing::TestWithParam<BadMapCase> {};

TEST_P(BadMapTest, FailsWithOneMessageNamingFileFieldAndReason) {
  const BadMapCase& badCase = GetParam();
  std::string text(kTinyMap);
  // The two searches guard the table itself. If the tiny map is edited so that a piece disappears
  // or appears twice, the case stops here and doesn't go on to test the wrong field.
  const size_t at = text.find(badCase.from);
  ASSERT_NE(at, std::string::npos) << badCase.from;
  ASSERT_EQ(text.find(badCase.from, at + 1), std::string::npos) << "ambiguous: " << badCase.from;
  text.replace(at, std::string_view(badCase.from).size(), badCase.to);

  LogCapture log;
  const Result<MapData> map = ParseMap(text, "tiny.json");

  ASSERT_FALSE(map);
  // An error about the whole document has no field path, so the path and its colon are left out.
  const std::string expected =
      std::string(badCase.path).empty()
          ? std::string("tiny.json: ") + badCase.reason
          : std::string("tiny.json: ") + badCase.path + ": " + badCase.reason;
  EXPECT_EQ(map.Error().substr(0, expected.size()), expected) << map.Error();
  EXPECT_EQ(map.Error().find('\n'), std::string::npos);
  // Catches a failure that is logged at two levels as well as one that isn't logged at all.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], map.Error());
}

// Components are mostly named by letter: the second number of the map's size is size.z and a
// colour's is g. One that overflows a double, such as 1e999, is named by index, as in size[1].
// -1e300 fits a double but not a float, so it is refused too. The raw string leaves \n to the JSON
// parser, which puts a real newline in the key; the message shows it as \x0a and so stays on one
// line. Duplicate keys are errors because keeping one value would silently hide the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMapTest,
    ::testing::Values(
        BadMapCase{"MissingField", R"("name": "Tiny",)", "", "name", "is missing"},
        BadMapCase{"MissingNestedField", R"("intensity": 1.5, )", "", "sun.intensity",
                   "is missing"},
        BadMapCase{"MistypedString", R"("name": "Tiny")", R"("name": 7)", "name",
                   "must be a string"},
        BadMapCase{"EmptyName", R"("name": "Tiny")", R"("name": "")", "name", "must not be empty"},
        BadMapCase{"MistypedNumber", R"("intensity": 0.5)", R"("intensity": "0.5")",
                   "ambient.intensity", "must be a number"},
        BadMapCase{"MistypedVectorComponent", R"([1, 0, 2], "yaw": 90)",
                   R"([1, "0", 2], "yaw": 90)", "pointSets.playerStart[0].position.y",
                   "must be a number"},
        BadMapCase{"MistypedBool", R"("collides": false)", R"("collides": 0)", "solids[1].collides",
                   "must be true or false"},
        BadMapCase{"NotAnArray", R"([{"position": [1, 0, 2], "yaw": 90}])",
                   R"({"position": [1, 0, 2]})", "pointSets.playerStart", "must be an array"},
        BadMapCase{"NotAnObject", R"({"name": "stone", "colour": [0.5, 0.5, 0.5]})", R"("stone")",
                   "materials[0]", "must be an object"},
        BadMapCase{"WrongVectorLength", "[20, 10]", "[20, 10, 5]", "size",
                   "must be an array of 2 numbers"},
        BadMapCase{"ZeroMapSize", "[20, 10]", "[20, 0]", "size.z", "must be greater than 0"},
        BadMapCase{"ZeroSolidSize", "[20, 1, 10]", "[20, 0, 10]", "solids[0].size.y",
                   "must be greater than 0"},
        BadMapCase{"NegativeSolidSize", "[2, 1, 4]", "[-2, 1, 4]", "solids[1].size.x",
                   "must be greater than 0"},
        BadMapCase{"PositionFarAway", "[0, -1, 0]", "[0, -1, 2e4]", "solids[0].position.z",
                   "must be from -10000 to 10000 metres"},
        BadMapCase{"SizeTooLarge", "[20, 1, 10]", "[20, 1, 1e5]", "solids[0].size.z",
                   "must be at most 10000 metres"},
        BadMapCase{"ZeroTextureScale", R"("textureScale": 2)", R"("textureScale": 0)",
                   "materials[1].textureScale", "must be greater than 0"},
        BadMapCase{"InfiniteNumber", R"("pitch": 45)", R"("pitch": 1e999)", "sun.pitch",
                   "must be a finite number"},
        BadMapCase{"InfiniteVectorComponent", "[20, 10]", "[20, 1e999]", "size[1]",
                   "must be a finite number"},
        BadMapCase{"NumberPastFloatRange", R"("yaw": 90, "material")",
                   R"("yaw": -1e300, "material")", "solids[1].yaw", "must be a finite number"},
        BadMapCase{"ColourOutOfRange", "[1, 1, 0.9]", "[1, 1.2, 0.9]", "sun.colour.g",
                   "must be from 0 to 1"},
        BadMapCase{"NegativeIntensity", R"("intensity": 1.5)", R"("intensity": -1)",
                   "sun.intensity", "must be 0 or more"},
        BadMapCase{"LayerTooHigh", R"("layer": 3)", R"("layer": 32)", "solids[1].layer",
                   "must be a whole number from 0 to 31"},
        BadMapCase{"NegativeLayer", R"("layer": 3)", R"("layer": -1)", "solids[1].layer",
                   "must be a whole number from 0 to 31"},
        BadMapCase{"FractionalLayer", R"("layer": 3)", R"("layer": 2.5)", "solids[1].layer",
                   "must be a whole number from 0 to 31"},
        BadMapCase{"UnknownMaterial", R"("material": "wood")", R"("material": "steel")",
                   "solids[1].material", R"(unknown material "steel")"},
        BadMapCase{"DuplicateMaterial", R"({"name": "wood")", R"({"name": "stone")",
                   "materials[1].name", R"(duplicate material name "stone")"},
        BadMapCase{"UnknownShape", R"("shape": "ramp")", R"("shape": "sphere")", "solids[1].shape",
                   R"(unknown shape "sphere" (expected one of box, ramp, cylinder))"},
        BadMapCase{"UnknownTexture", R"("texture": "stripe")", R"("texture": "plaid")",
                   "materials[1].texture", R"(unknown texture "plaid")"},
        BadMapCase{"UnknownTopLevelField", R"("name": "Tiny",)", R"("name": "Tiny", "weather": 1,)",
                   "weather", "unknown field"},
        BadMapCase{"MisspeltOptionalField", R"("collides": false)", R"("colides": false)",
                   "solids[1].colides", "unknown field"},
        BadMapCase{"ControlCharacterInKey", R"("name": "Tiny",)",
                   R"("name": "Tiny", "we\nird": 1,)", R"(we\x0aird)", "unknown field"},
        BadMapCase{"EmptyPointSetName", R"("playerStart":)", R"("":)", "pointSets",
                   "point set names must not be empty"},
        BadMapCase{"FogEndBeforeStart", R"("sun":)",
                   R"("fog": {"colour": [0.5, 0.5, 0.5], "start": 20, "end": 10}, "sun":)",
                   "fog.end", "must be greater than start"},
        BadMapCase{"DuplicateKey", R"("pitch": 45)", R"("pitch": 45, "pitch": 50)", "sun.pitch",
                   "appears twice in one object"},
        BadMapCase{"DuplicateKeyInArrayItem", R"("layer": 3)", R"("layer": 3, "layer": 4)",
                   "solids[1].layer", "appears twice in one object"},
        BadMapCase{"WaterUnknownField", R"("opacity": 0.4)", R"("opacity": 0.4, "depth": 2)",
                   "water[0].depth", "unknown field"},
        BadMapCase{"WaterMissingSize", R"("size": [4, 2.5, 3], )", "", "water[0].size",
                   "is missing"},
        BadMapCase{"WaterNoDepth", "[4, 2.5, 3]", "[4, 0, 3]", "water[0].size.y",
                   "must be greater than 0"},
        BadMapCase{"WaterOpacityOutOfRange", R"("opacity": 0.4)", R"("opacity": 1.5)",
                   "water[0].opacity", "must be from 0 to 1"},
        BadMapCase{"WaterNoVisibility", R"("opacity": 0.4)", R"("opacity": 0.4, "visibility": 0)",
                   "water[0].visibility", "must be greater than 0"},
        BadMapCase{"WaterNotAList", R"([
    {"position": [5, -2, 3], "size": [4, 2.5, 3], "yaw": 15, "opacity": 0.4}
  ])",
                   R"({"position": [5, -2, 3]})", "water", "must be an array"},
        BadMapCase{"Unparsable", R"("name": "Tiny",)", R"("name": "Tiny",,)", "",
                   "not valid JSON: parse error at line 2"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST(MapLoaderTest, RefusesDocumentsThatAreNotAMapObject) {
  // 100000 open brackets could exhaust the call stack of code that recurses once per level. The
  // nesting is tried both as the whole document and inside a field.
  const std::string deepArray = std::string(100000, '[') + std::string(100000, ']');
  const std::string deepField =
      R"({"name": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
  for (const std::string& text : {std::string(), std::string("[1, 2]"), std::string("null"),
                                  std::string("{"), deepArray, deepField}) {
    // A new capture for each document, so the count of one holds per failure.
    LogCapture log;
    const Result<MapData> map = ParseMap(text, "odd.json");
    ASSERT_FALSE(map) << text.substr(0, 20);
    // rfind with start 0 can match only at the beginning, so this tests for the prefix and leaves
    // the rest of the message open.
    EXPECT_EQ(map.Error().rfind("odd.json: ", 0), 0u) << map.Error();
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

// The tiny map with `count` props, the last one ending in `lastPropTail`.
std::string MapWithProps(size_t count, std::string_view lastPropTail = "") {
  std::string props = R"("props": [)";
  for (size_t index = 0; index < count; ++index) {
    // The number is padded to three characters and index % 1000 needs no more, so each prop after
    // the first adds the same number of bytes when there is no tail. The size test below relies on
    // that.
    props +=
        fmt::format(R"({}{{"kind": "crate", "position": [{:3}, 0, 2]{}}})", index == 0 ? "" : ", ",
                    index % 1000, index + 1 == count ? lastPropTail : "");
  }
  std::string text(kTinyMap);
  // Goes in as a new top-level field just before pointSets, and its trailing comma keeps the JSON
  // valid.
  text.insert(text.find(R"("pointSets")"), props + "],\n  ");
  return text;
}

// Loading time grows with the file's size alone (bench_map has the figures): a map at the
// size limit, a hundred thousand objects, loads whole, and an error in its last object is
// still found and named. A loader slower per object than that would keep this test running
// for many minutes.
TEST(MapLoaderTest, LoadsEveryObjectOfAMapAtTheSizeLimit) {
  const std::string tail = R"(, "yaw": 1, "yaw": 2)";
  // The cost of one more prop, its separator included.
  const size_t propBytes = MapWithProps(2).size() - MapWithProps(1).size();
  // The division gives how many props fit on top of the first one, and the + 1 counts that first
  // one. Leaving room for the tail keeps the second text within the limit as well.
  const size_t count = (kMaxMapFileBytes - tail.size() - MapWithProps(1).size()) / propBytes + 1;
  const std::string text = MapWithProps(count);
  // Rounding down leaves less than one prop of spare room, so the text really is close to the
  // limit.
  ASSERT_GT(text.size(), kMaxMapFileBytes - propBytes - tail.size());

  const Result<MapData> map = ParseMap(text, "crowd.json");
  ASSERT_TRUE(map) << map.Error();
  ASSERT_EQ(map.Value().props.size(), count);
  EXPECT_EQ(map.Value().props.back().position,
            Vector3(static_cast<float>((count - 1) % 1000), 0.0f, 2.0f));

  LogCapture log;
  const Result<MapData> repeated = ParseMap(MapWithProps(count, tail), "crowd.json");
  ASSERT_FALSE(repeated);
  EXPECT_EQ(repeated.Error(),
            fmt::format("crowd.json: props[{}].yaw: appears twice in one object", count - 1));
}

class MapFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* root = std::getenv("SKIRMISH_TEST_TMP");
    // The process id keeps test runs that go on at the same time from sharing a folder and
    // deleting each other's files.
    folder_ = (root != nullptr ? fs::path(root) : fs::temp_directory_path()) /
              ("map-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The tiny map padded with trailing spaces to exactly `bytes`.
  fs::path WritePaddedMap(const std::string& name, size_t bytes) const {
    const fs::path file = folder_ / name;
    // Binary mode keeps the byte count exact. The stream closes when this function returns, so the
    // file is complete before the caller loads it.
    std::ofstream out(file, std::ios::binary);
    // The size asked for must be at least that of the tiny map, because the unsigned subtraction
    // would wrap below it. JSON allows trailing spaces, so the padded text is still a valid map.
    out << kTinyMap << std::string(bytes - kTinyMap.size(), ' ');
    return file;
  }

  fs::path folder_;
};

TEST_F(MapFileTest, LoadsAFileUpToTheSizeLimitAndRefusesOneByteMore) {
  const Result<MapData> atLimit = LoadMap(WritePaddedMap("at-limit.json", kMaxMapFileBytes));
  EXPECT_TRUE(atLimit) << atLimit.Error();

  // Starts after the load that succeeds, so the single line is the refusal's.
  LogCapture log;
  const fs::path tooLarge = WritePaddedMap("too-large.json", kMaxMapFileBytes + 1);
  const Result<MapData> refused = LoadMap(tooLarge);
  ASSERT_FALSE(refused);
  // The limit is 4 * 1024 * 1024 bytes. The files follow kMaxMapFileBytes, but this text spells
  // the numbers out, so a new limit means changing it too.
  EXPECT_EQ(refused.Error(), tooLarge.string() +
                                 ": 4194305 bytes is over the 4194304-byte limit "
                                 "for a map");
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(MapFileTest, ReportsFilesThatCannotBeRead) {
  LogCapture log;
  const Result<MapData> missing = LoadMap(folder_ / "missing.json");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.Error(), (folder_ / "missing.json").string() + ": no such file");

  // A directory exists, so it gets a message of its own and not the one for a missing file.
  const Result<MapData> folder = LoadMap(folder_);
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.Error(), folder_.string() + ": not a regular file");
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(MapFileTest, NamesTheFileInContentErrors) {
  const fs::path file = folder_ / "broken.json";
  // The temporary stream closes at the semicolon, so the text is written out before LoadMap reads
  // it.
  std::ofstream(file) << R"({"name": "Broken"})";

  LogCapture log;
  const Result<MapData> map = LoadMap(file);
  ASSERT_FALSE(map);
  // With the name present, the check gets as far as size. The full path stands where ParseMap's
  // callers pass a name.
  EXPECT_EQ(map.Error(), file.string() + ": size: is missing");
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine
