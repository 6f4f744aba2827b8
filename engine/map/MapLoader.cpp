/*
 * Turns JSON map text into a MapData, or into a failed Result that describes the fault. The text
 * passes the size limit, then nlohmann's SAX parser feeds DocumentBuilder, and only a document in
 * which that finds no error reaches ReadMap. The Read functions walk the tree through Field, which
 * pairs a value with its path, and throw FieldError; ParseWithoutLogging turns the throw into the
 * Result. ReadMap must read materials before solids, because solids are checked against the names
 * collected on the way. LoadMap puts file reading in front of ParseMap, and those two do the
 * logging.
 */
#include "engine/map/MapLoader.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/PrintableText.h"
#include "engine/map/MaterialLooks.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Thrown while reading a parsed document and caught in ParseMap: the readers stay straight-line
// code instead of checking a status after every field.
struct FieldError {
  std::string path;
  std::string reason;
};

// A JSON value and where it sits in the document ("solids[3].size"), for messages.
struct Field {
  // Borrowed from the parsed document, so a Field is usable only while that document lives.
  const Json* value;
  std::string path;

  // Copies the path into the exception, because unwinding destroys the document and the Fields
  // before the handler runs.
  [[noreturn]] void Fail(std::string reason) const { throw FieldError{path, std::move(reason)}; }

  // Keys can come straight from the file, hence PrintableText. At "solids[3]" the key "size" gives
  // "solids[3].size"; at the top level, where the path is empty, it gives "size" with no leading
  // dot.
  Field Member(std::string_view key, const Json& member) const {
    return {&member, path.empty() ? PrintableText(key) : path + "." + PrintableText(key)};
  }
  Field Item(size_t index) const {
    return {&(*value)[index], path + "[" + std::to_string(index) + "]"};
  }
};

// The members of an object that may hold only the given keys.
class ObjectFields {
 public:
  // Checks the keys before any member is read, so a misspelt required field is reported as
  // unknown, not as missing.
  ObjectFields(Field field, std::initializer_list<std::string_view> knownKeys)
      : field_(std::move(field)) {
    if (!field_.value->is_object()) {
      field_.Fail("must be an object");
    }
    for (const auto& [key, member] : field_.value->items()) {
      if (std::find(knownKeys.begin(), knownKeys.end(), key) == knownKeys.end()) {
        field_.Member(key, member).Fail("unknown field");
      }
    }
  }

  // A member set to null counts as present: it goes to its reader, which refuses it for its type,
  // instead of giving the default.
  std::optional<Field> Optional(std::string_view key) const {
    const auto found = field_.value->find(std::string(key));
    if (found == field_.value->end()) {
      return std::nullopt;
    }
    return field_.Member(key, *found);
  }

  Field Required(std::string_view key) const {
    std::optional<Field> member = Optional(key);
    if (!member) {
      // There is no member to point at, so the object's own value fills the Field; Fail uses only
      // the path.
      field_.Member(key, *field_.value).Fail("is missing");
    }
    return *member;
  }

 private:
  Field field_;
};

// Numbers.

using NumberRule = void (*)(const Field&, float);

// Lengths past this would only come from a broken file, and they would make the navmesh baker
// allocate a voxel grid the size of a country.
constexpr float kMaxExtent = 10000.0f;  // metres

void AnyNumber(const Field&, float) {}
void Coordinate(const Field& field, float value) {
  if (!(std::abs(value) <= kMaxExtent)) {
    field.Fail(fmt::format("must be from -{0} to {0} metres", kMaxExtent));
  }
}
void Positive(const Field& field, float value) {
  if (!(value > 0.0f)) {
    field.Fail("must be greater than 0");
  }
}
void Extent(const Field& field, float value) {
  Positive(field, value);
  if (!(value <= kMaxExtent)) {
    field.Fail(fmt::format("must be at most {} metres", kMaxExtent));
  }
}
void NotNegative(const Field& field, float value) {
  if (!(value >= 0.0f)) {
    field.Fail("must be 0 or more");
  }
}
void Unit(const Field& field, float value) {
  if (!(value >= 0.0f && value <= 1.0f)) {
    field.Fail("must be from 0 to 1");
  }
}

// JSON has no NaN, and the parser itself refuses a number that overflows a double (1e999; see
// DocumentBuilder), but a double past the float range (1e300) has no float value at all.
float ReadFloat(const Field& field, NumberRule rule = AnyNumber) {
  if (!field.value->is_number()) {
    field.Fail("must be a number");
  }
  const double number = field.value->get<double>();
  // Tested as a double, since converting a double outside the float range to float is undefined
  // behaviour.
  if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
    field.Fail("must be a finite number");
  }
  const auto value = static_cast<float>(number);
  // The rule sees the rounded float that will be stored: 1e-60 is a positive double but becomes 0
  // as a float, and Positive refuses it.
  rule(field, value);
  return value;
}

// Reads exactly N components, naming each by a letter so that messages point to one: item 1 of
// "solids[3].size" with the names "xyz" fails as "solids[3].size.y". The names must hold at least
// N letters, as they are indexed unchecked.
template <int N>
glm::vec<N, float> ReadVector(const Field& field, std::string_view componentNames,
                              NumberRule rule) {
  if (!field.value->is_array() || field.value->size() != N) {
    field.Fail(fmt::format("must be an array of {} numbers", N));
  }
  glm::vec<N, float> vector;
  for (int i = 0; i < N; ++i) {
    const Field component{&(*field.value)[i], field.path + "." + componentNames[i]};
    vector[i] = ReadFloat(component, rule);
  }
  return vector;
}

Vector3 ReadPosition(const Field& field) {
  return ReadVector<3>(field, "xyz", Coordinate);
}
Vector3 ReadSize(const Field& field) {
  return ReadVector<3>(field, "xyz", Extent);
}
Vector3 ReadScale(const Field& field) {
  return ReadVector<3>(field, "xyz", Positive);
}
float ReadAngle(const Field& field) {
  return ReadFloat(field);
}
Vector3 ReadColour(const Field& field) {
  return ReadVector<3>(field, "rgb", Unit);
}

// Other values.

bool ReadBool(const Field& field) {
  if (!field.value->is_boolean()) {
    field.Fail("must be true or false");
  }
  return field.value->get<bool>();
}

// The reference points into the document; callers that keep the text must copy it.
const std::string& ReadString(const Field& field) {
  if (!field.value->is_string()) {
    field.Fail("must be a string");
  }
  return field.value->get_ref<const std::string&>();
}

const std::string& ReadName(const Field& field) {
  const std::string& name = ReadString(field);
  if (name.empty()) {
    field.Fail("must not be empty");
  }
  return name;
}

int ReadLayer(const Field& field) {
  // Non-negative integers parse as unsigned; negative ones and fractions fail here too.
  constexpr uint64_t kLastLayer = Node::kLayerCount - 1;
  // The type test comes first, so 3.0 fails even though it is whole. The range is compared in 64
  // bits before the cast, so 4294967296 is refused and cannot wrap round to layer 0.
  if (!field.value->is_number_unsigned() || field.value->get<uint64_t>() > kLastLayer) {
    field.Fail(fmt::format("must be a whole number from 0 to {}", kLastLayer));
  }
  return static_cast<int>(field.value->get<uint64_t>());
}

template <typename Enum>
using KindNames = std::initializer_list<std::pair<std::string_view, Enum>>;

// Matches exactly, case included, and gathers the names it passes, so that when none fits the
// message can list them all: "sphere" gives unknown shape "sphere" (expected one of box, ramp,
// cylinder).
template <typename Enum>
Enum ReadKind(const Field& field, std::string_view what, KindNames<Enum> kinds) {
  const std::string& text = ReadString(field);
  std::string expected;
  for (const auto& [name, kind] : kinds) {
    if (name == text) {
      return kind;
    }
    expected += expected.empty() ? "" : ", ";
    expected += name;
  }
  field.Fail(
      fmt::format("unknown {} \"{}\" (expected one of {})", what, PrintableText(text), expected));
}

// An empty array is valid and calls nothing. Each Field is a temporary, so read must not keep a
// reference to it.
void ForEachItem(const Field& field, const std::function<void(const Field&)>& read) {
  if (!field.value->is_array()) {
    field.Fail("must be an array");
  }
  for (size_t index = 0; index < field.value->size(); ++index) {
    read(field.Item(index));
  }
}

// T comes from the fallback, and the value read is converted to it; for strings that copies the
// text out of the document. The fallback is returned as it is, without passing through the checks
// in read.
template <typename T, typename Read>
T ReadOptional(const ObjectFields& fields, std::string_view key, T fallback, Read read) {
  const std::optional<Field> field = fields.Optional(key);
  return field ? T(read(*field)) : fallback;
}

// Sections.

MapSky ReadSky(const Field& field) {
  const ObjectFields fields(field, {"topColour", "horizonColour", "groundColour"});
  return {ReadColour(fields.Required("topColour")), ReadColour(fields.Required("horizonColour")),
          ReadColour(fields.Required("groundColour"))};
}

MapFog ReadFog(const Field& field) {
  const ObjectFields fields(field, {"enabled", "colour", "start", "end"});
  MapFog fog;
  // Applies when the file has a fog section; ReadMap supplies MapFog{} when it has none. A section
  // with enabled set to false must still give a valid colour, start and end.
  fog.enabled = ReadOptional(fields, "enabled", true, ReadBool);
  fog.colour = ReadColour(fields.Required("colour"));
  fog.start = ReadFloat(fields.Required("start"), NotNegative);
  // Kept as a Field so that the comparison can fail with its path. The end needs no rule of its
  // own: start is at least 0, so passing the test makes end positive. With a start of 50, an end
  // of 50 is refused.
  const Field end = fields.Required("end");
  fog.end = ReadFloat(end);
  if (!(fog.end > fog.start)) {
    end.Fail("must be greater than start");
  }
  return fog;
}

MapAmbient ReadAmbient(const Field& field) {
  const ObjectFields fields(field, {"skyColour", "groundColour", "intensity"});
  return {ReadColour(fields.Required("skyColour")), ReadColour(fields.Required("groundColour")),
          ReadFloat(fields.Required("intensity"), NotNegative)};
}

MapSun ReadSun(const Field& field) {
  const ObjectFields fields(field, {"colour", "intensity", "pitch", "yaw"});
  return {ReadColour(fields.Required("colour")),
          ReadFloat(fields.Required("intensity"), NotNegative), ReadAngle(fields.Required("pitch")),
          ReadAngle(fields.Required("yaw"))};
}

MapMaterial ReadMaterial(const Field& field) {
  const ObjectFields fields(
      field, {"name", "colour", "texture", "textureScale", "surface", "specular", "shininess"});
  MapMaterial material;
  material.name = ReadName(fields.Required("name"));
  // Read before the fields below because the texture chosen decides their defaults.
  material.texture = ReadOptional(fields, "texture", TextureKind::Plain, [](const Field& kind) {
    return ReadKind<TextureKind>(kind, "texture",
                                 {{"plain", TextureKind::Plain},
                                  {"noise", TextureKind::Noise},
                                  {"brick", TextureKind::Brick},
                                  {"tile", TextureKind::Tile},
                                  {"stripe", TextureKind::Stripe},
                                  {"concrete", TextureKind::Concrete},
                                  {"sand", TextureKind::Sand},
                                  {"snow", TextureKind::Snow},
                                  {"metal", TextureKind::Metal},
                                  {"wood", TextureKind::Wood},
                                  {"grass", TextureKind::Grass},
                                  {"water", TextureKind::Water}});
  });
  // What the file leaves out comes with the texture's look.
  const MaterialLook& look = LookOf(material.texture);
  // Each field falls back by itself: a brick material that gives only a colour keeps the rest of
  // the brick look.
  material.colour = ReadOptional(fields, "colour", look.colour, ReadColour);
  material.textureScale =
      ReadOptional(fields, "textureScale", look.textureScale,
                   [](const Field& scale) { return ReadFloat(scale, Positive); });
  material.surface = ReadOptional(fields, "surface", std::string(look.surface), ReadName);
  material.specular = ReadOptional(fields, "specular", look.specular,
                                   [](const Field& amount) { return ReadFloat(amount, Unit); });
  material.shininess = ReadOptional(fields, "shininess", look.shininess, [](const Field& exponent) {
    return ReadFloat(exponent, Positive);
  });
  return material;
}

MapSolid ReadSolid(const Field& field, const std::set<std::string>& materialNames) {
  const ObjectFields fields(field,
                            {"shape", "position", "size", "yaw", "material", "layer", "collides"});
  MapSolid solid;
  solid.shape = ReadKind<SolidShape>(
      fields.Required("shape"), "shape",
      {{"box", SolidShape::Box}, {"ramp", SolidShape::Ramp}, {"cylinder", SolidShape::Cylinder}});
  solid.position = ReadPosition(fields.Required("position"));
  solid.size = ReadSize(fields.Required("size"));
  solid.yaw = ReadOptional(fields, "yaw", 0.0f, ReadAngle);
  // Kept as a Field so an unknown name is reported at a path like "solids[3].material". ReadString
  // is enough here: an empty name cannot be in the set, as ReadMaterial refuses it.
  const Field material = fields.Required("material");
  solid.material = ReadString(material);
  if (!materialNames.contains(solid.material)) {
    material.Fail(fmt::format("unknown material \"{}\"", PrintableText(solid.material)));
  }
  solid.layer = ReadOptional(fields, "layer", 0, ReadLayer);
  solid.collides = ReadOptional(fields, "collides", true, ReadBool);
  return solid;
}

MapProp ReadProp(const Field& field) {
  const ObjectFields fields(field, {"kind", "position", "yaw", "scale"});
  MapProp prop;
  prop.kind = ReadName(fields.Required("kind"));
  prop.position = ReadPosition(fields.Required("position"));
  prop.yaw = ReadOptional(fields, "yaw", 0.0f, ReadAngle);
  prop.scale = ReadOptional(fields, "scale", kVectorOne, ReadScale);
  return prop;
}

MapWater ReadWater(const Field& field) {
  const ObjectFields fields(field, {"position", "size", "yaw", "colour", "opacity", "visibility"});
  MapWater water;
  water.position = ReadPosition(fields.Required("position"));
  water.size = ReadSize(fields.Required("size"));
  water.yaw = ReadOptional(fields, "yaw", 0.0f, ReadAngle);
  water.colour = ReadOptional(fields, "colour", water.colour, ReadColour);
  water.opacity = ReadOptional(fields, "opacity", water.opacity,
                               [](const Field& opacity) { return ReadFloat(opacity, Unit); });
  water.visibility =
      ReadOptional(fields, "visibility", water.visibility,
                   [](const Field& distance) { return ReadFloat(distance, Extent); });
  return water;
}

MapPoint ReadPoint(const Field& field) {
  const ObjectFields fields(field, {"position", "yaw"});
  return {ReadPosition(fields.Required("position")), ReadOptional(fields, "yaw", 0.0f, ReadAngle)};
}

std::vector<MapMaterial> ReadMaterials(const Field& field, std::set<std::string>& names) {
  std::vector<MapMaterial> materials;
  ForEachItem(field, [&](const Field& item) {
    materials.push_back(ReadMaterial(item));
    // insert reports false for a name already in the set, so of two equal names the later one is
    // reported. The item itself stands in as the Field's value, since only the path is used.
    if (!names.insert(materials.back().name).second) {
      item.Member("name", *item.value)
          .Fail(
              fmt::format("duplicate material name \"{}\"", PrintableText(materials.back().name)));
    }
  });
  return materials;
}

std::map<std::string, std::vector<MapPoint>> ReadPointSets(const Field& field) {
  if (!field.value->is_object()) {
    field.Fail("must be an object");
  }
  std::map<std::string, std::vector<MapPoint>> sets;
  for (const auto& [name, points] : field.value->items()) {
    if (name.empty()) {
      field.Fail("point set names must not be empty");
    }
    // Made before the items are read, so a set with an empty array still appears in the result.
    std::vector<MapPoint>& set = sets[name];
    ForEachItem(field.Member(name, points),
                [&set](const Field& item) { set.push_back(ReadPoint(item)); });
  }
  return sets;
}

MapData ReadMap(const Json& root) {
  const Field top{&root, ""};
  if (!root.is_object()) {
    top.Fail("the top level must be a JSON object");
  }
  const ObjectFields fields(top, {"name", "size", "sky", "fog", "ambient", "sun", "materials",
                                  "solids", "water", "props", "pointSets"});
  MapData map;
  map.name = ReadName(fields.Required("name"));
  map.size = ReadVector<2>(fields.Required("size"), "xz", Extent);
  map.sky = ReadSky(fields.Required("sky"));
  map.fog = ReadOptional(fields, "fog", MapFog{}, ReadFog);
  map.ambient = ReadAmbient(fields.Required("ambient"));
  map.sun = ReadSun(fields.Required("sun"));
  // The order of these reads does not depend on the file's, as the tree is complete by now:
  // "solids" may stand before "materials" in the text.
  std::set<std::string> materialNames;
  map.materials = ReadMaterials(fields.Required("materials"), materialNames);
  ForEachItem(fields.Required("solids"),
              [&](const Field& item) { map.solids.push_back(ReadSolid(item, materialNames)); });
  if (const std::optional<Field> water = fields.Optional("water")) {
    ForEachItem(*water, [&map](const Field& item) { map.water.push_back(ReadWater(item)); });
  }
  if (const std::optional<Field> props = fields.Optional("props")) {
    ForEachItem(*props, [&map](const Field& item) { map.props.push_back(ReadProp(item)); });
  }
  if (const std::optional<Field> pointSets = fields.Optional("pointSets")) {
    map.pointSets = ReadPointSets(*pointSets);
  }
  return map;
}

// Builds the document from the parser's events, and notes what the parser itself cannot say:
// which key repeats (a plain parse keeps the last of two equal keys without a word) and where
// the parser was when it stopped (a number too large for a double has no place in its
// message). Each event costs the same however large the document has grown, so a file at the
// size limit of small objects loads as fast as one of few large ones.
class DocumentBuilder {
 public:
  // The parser's SAX interface.
  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(Json::number_integer_t value) { return Add(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
  bool number_float(Json::number_float_t value, const Json::string_t& /*text*/) {
    return Add(value);
  }
  bool string(Json::string_t& value) { return Add(std::move(value)); }
  bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))); }
  bool start_object(size_t /*count*/) { return Open(Json::object()); }
  bool start_array(size_t /*count*/) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(Json::string_t& key) {
    Level& level = levels_.back();
    // try_emplace keeps a member that is already there, so a repeated key points at the first one
    // and its next value replaces that one's. Parsing goes on, and the repeat fails the load at
    // the end.
    auto [member, added] = level.container->get_ref<Json::object_t&>().try_emplace(key);
    // These pointers stay valid while more members are added, because object_t is a std::map,
    // whose nodes do not move.
    level.key = &member->first;
    level.member = &member->second;
    if (!added && !duplicate_) {
      // Only the first repeat is kept. The path is taken after level.key is set, so it ends with
      // the repeated key.
      duplicate_ = FieldError{Current(), "appears twice in one object"};
    }
    return true;
  }
  bool parse_error(size_t /*position*/, const std::string& /*token*/,
                   const nlohmann::detail::exception& error) {
    // The parser's only out-of-range error: a number like 1e999 that overflows a double.
    if (dynamic_cast<const Json::out_of_range*>(&error) != nullptr) {
      // In [1, 1e999, 1] under "size" the bad item is still the current one, so the path is
      // "size[1]".
      error_ = FieldError{Current(), "must be a finite number"};
    } else {
      // Drop nlohmann's "[json.exception.parse_error.101] " tag; the rest reads well.
      const std::string_view what = error.what();
      const size_t tagEnd = what.find("] ");
      // No path here, since nlohmann's text gives the line and column itself.
      error_ = FieldError{
          "", fmt::format("not valid JSON: {}",
                          tagEnd == std::string_view::npos ? what : what.substr(tagEnd + 2))};
    }
    return false;
  }

  // The first of: the parser's error, a repeated key.
  const std::optional<FieldError>& error() const { return error_ ? error_ : duplicate_; }
  // Complete only when error() is empty.
  const Json& root() const { return root_; }

 private:
  // An object or array being filled, and where in it the parser is.
  struct Level {
    // Points into root_. Adding to an array can move its items, but an array gets no new item
    // while a container inside it is open, so the pointers in levels_ stay valid.
    Json* container;
    const std::string* key = nullptr;  // objects: the member being read
    Json* member = nullptr;
    size_t index = 0;  // arrays: the item being read
  };

  // Puts a value where the parser is: the root, an object's member or an array's next item.
  Json* Place(Json value) {
    if (levels_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Level& level = levels_.back();
    if (level.container->is_object()) {
      *level.member = std::move(value);
      return level.member;
    }
    auto& items = level.container->get_ref<Json::array_t&>();
    items.push_back(std::move(value));
    return &items.back();
  }

  bool Add(Json value) {
    Place(std::move(value));
    FinishValue();
    return true;
  }
  bool Open(Json container) {
    // Place runs before the push, so the container lands in its parent, and the new level points
    // at it there rather than at the moved-from argument.
    levels_.push_back({Place(std::move(container))});
    return true;
  }
  bool Close() {
    // Popped first, so FinishValue advances the parent's index and not that of the container just
    // closed.
    levels_.pop_back();
    FinishValue();
    return true;
  }
  // Moves on only when a value is complete, so while a nested container is open its parent's index
  // still names it. With the second solid open and the parser at the second number of its size,
  // Current gives "solids[1].size[1]".
  void FinishValue() {
    if (!levels_.empty() && levels_.back().container->is_array()) {
      ++levels_.back().index;
    }
  }

  // Array items are numbered here ("size[1]"); the readers name vector components ("size.y").
  std::string Current() const {
    std::string path;
    for (const Level& level : levels_) {
      if (level.container->is_array()) {
        path += "[" + std::to_string(level.index) + "]";
      } else if (level.key != nullptr) {
        path += (path.empty() ? "" : ".") + PrintableText(*level.key);
      }
    }
    return path;
  }

  Json root_;
  std::vector<Level> levels_;
  std::optional<FieldError> error_;
  std::optional<FieldError> duplicate_;
};

std::string Describe(std::string_view fileName, const FieldError& error) {
  if (error.path.empty()) {
    return fmt::format("{}: {}", fileName, error.reason);
  }
  return fmt::format("{}: {}: {}", fileName, error.path, error.reason);
}

std::string TooLarge(std::string_view fileName, uintmax_t bytes) {
  return fmt::format("{}: {} bytes is over the {}-byte limit for a map", fileName, bytes,
                     kMaxMapFileBytes);
}

Result<MapData> ParseWithoutLogging(std::string_view jsonText, std::string_view fileName) {
  // ParseMap can be called with text that never went through ReadMapFile, so the limit is tested
  // here too.
  if (jsonText.size() > kMaxMapFileBytes) {
    return Result<MapData>::Failure(TooLarge(fileName, jsonText.size()));
  }
  try {
    DocumentBuilder document;
    [[maybe_unused]] const bool parsed =
        Json::sax_parse(jsonText.begin(), jsonText.end(), &document);
    // A repeated key leaves parsed true, so error() and not the parser's result decides.
    const std::optional<FieldError>& error = document.error();
    assert((parsed || error) && "the parser stops only after saying why");
    if (error) {
      return Result<MapData>::Failure(Describe(fileName, *error));
    }
    return ReadMap(document.root());
  } catch (const FieldError& error) {
    // FieldError does not derive from std::exception, so the handler below would not catch it.
    return Result<MapData>::Failure(Describe(fileName, error));
  } catch (const std::exception& error) {
    // Out of memory, or a reader bug: still a failed load rather than an exception in the game.
    return Result<MapData>::Failure(fmt::format("{}: cannot be read: {}", fileName, error.what()));
  }
}

// Reads at most one byte past the limit, so a file that grows after its size was checked is
// still refused.
Result<std::string> ReadMapFile(const fs::path& file) {
  const std::string name = file.string();
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(status)) {
    return Result<std::string>::Failure(fmt::format("{}: no such file", name));
  }
  if (!fs::is_regular_file(status)) {
    return Result<std::string>::Failure(fmt::format("{}: not a regular file", name));
  }
  const uintmax_t size = fs::file_size(file, error);
  if (error) {
    return Result<std::string>::Failure(fmt::format("{}: {}", name, error.message()));
  }
  if (size > kMaxMapFileBytes) {
    return Result<std::string>::Failure(TooLarge(name, size));
  }

  // Binary mode keeps the bytes as they are on disk, so the count below measures the same thing as
  // file_size.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return Result<std::string>::Failure(fmt::format("{}: cannot be opened", name));
  }
  std::string text;
  std::array<char, 64 * 1024> buffer;
  // The last read usually comes up short and fails, yet gcount still holds its bytes. A
  // 100000-byte file gives 65536, then a failed read with 34464, then one with 0 that ends the
  // loop.
  while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
    text.append(buffer.data(), static_cast<size_t>(in.gcount()));
    // Tested after each block, so text never holds more than the limit plus one buffer.
    if (text.size() > kMaxMapFileBytes) {
      return Result<std::string>::Failure(fmt::format(
          "{}: grew past the {}-byte limit for a map while being read", name, kMaxMapFileBytes));
    }
  }
  // Reaching the end sets eof and fail but not bad, which is left for a real read error.
  if (in.bad()) {
    return Result<std::string>::Failure(fmt::format("{}: read error", name));
  }
  return text;
}

}  // namespace

Result<MapData> LoadMap(const fs::path& file) {
  Result<std::string> text = ReadMapFile(file);
  if (!text) {
    Log::Error("{}", text.Error());
    return Result<MapData>::Failure(text.Error());
  }
  // ParseMap logs its own failures, so none is logged twice.
  return ParseMap(text.Value(), file.string());
}

Result<MapData> ParseMap(std::string_view jsonText, std::string_view fileName) {
  Result<MapData> map = ParseWithoutLogging(jsonText, fileName);
  if (!map) {
    Log::Error("{}", map.Error());
  }
  return map;
}

}  // namespace engine
