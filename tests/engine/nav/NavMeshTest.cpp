/*
 * Checks how a navigation mesh is baked, queried, saved and reloaded, using one small level with a
 * floor, a wall and a platform out of reach. The fixture bakes that level for each test and gives
 * the data to the NavMesh of its own world, which the sampling and path tests then query. The bake
 * and file tests work on NavMeshData itself and expect a failure to carry a telling message.
 * Tables of named cases feed the parameterised tests, and the name field becomes part of the
 * test's name.
 */
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "NavTestLevel.h"
#include "support/TempFolder.h"
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"

namespace {

using engine::kAllAreas;
using engine::kWalkableArea;
using engine::NavMesh;
using engine::NavMeshData;
using engine::Vector3;

// A failed bake is recorded as a test failure and default data is returned, so the caller keeps
// running. That is why SetUp checks HasData before a test goes on.
NavMeshData BakeTestLevel() {
  engine::Result<NavMeshData> baked = NavMeshData::Bake(nav_test::TestLevel(), {});
  if (!baked) {
    ADD_FAILURE() << baked.Error();
    return {};
  }
  return std::move(baked.Value());
}

// Binary mode keeps the bytes free of newline translation. A file that cannot be opened gives an
// empty vector, not an error.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The damage cases that shorten the bytes depend on this, since a tail
// left from the longer file would hide the truncation. The stream closes on return, so the data is
// on file before Load opens it.
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Names each case of a table after its name field, in test names and in messages.
struct CaseName {
  // GoogleTest accepts only letters, digits and underscores in these names and wants them unique
  // within a suite, so a new case needs a name of that form.
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& testCase) const {
    return testCase.param.name;
  }
};
// GoogleTest finds this overload by argument-dependent lookup, as the case structs share its
// namespace. The constraint limits it to types with a name member, so other types keep their usual
// printing.
template <typename Case>
requires requires(const Case& named) {
  named.name;
}
void PrintTo(const Case& testCase, std::ostream* out) {
  *out << testCase.name;
}

class NavMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mesh.SetData(BakeTestLevel());
    ASSERT_TRUE(mesh.HasData());
  }

  engine::World world;
  // Must stay below world: members are initialised in the order of declaration, and this reference
  // is obtained from the world.
  NavMesh& mesh = NavMesh::Of(world);
};

// ---- SamplePosition ---------------------------------------------------------------------------

struct SampleCase {
  const char* name;
  Vector3 point;
  float maxDistance;  // metres
  int areaMask;
  std::optional<Vector3> expected;  // none: nothing found
  // Left at 0 in cases that expect nothing, as the test returns before it reads this field.
  float expectedDistance;           // metres, when found
};

// The wall's foot is eroded by the agent radius: the nearest floor beside it lies 0.75 m from
// its middle line (0.25 m of wall and 0.5 m, two whole cells, of the agent's radius).
constexpr float kFloorBesideWall = nav_test::kWallHalfThickness + 0.5f;

// The expected values follow from the level's sizes. The floor ends at x = 10 and loses 0.5 m to
// the agent's radius, so from x = 10.5 the nearest point is x = 9.5, 1 m away. From the wall's top
// at 2.5 m the floor is sqrt(2.5² + 0.75²) = 2.61 m away, inside the 3 m allowed. From 5 m up, the
// platform's top at 1 m is 4 m below, beyond the 2 m allowed.
const SampleCase kSampleCases[] = {
    {"OnTheFloor", {-5.0f, 0.0f, -5.0f}, 1.0f, kWalkableArea, Vector3{-5.0f, 0.0f, -5.0f}, 0.0f},
    {"AboveTheFloor", {2.0f, 0.6f, -3.0f}, 1.0f, kAllAreas, Vector3{2.0f, 0.0f, -3.0f}, 0.6f},
    {"AboveTheIsland", {17.0f, 2.0f, 0.0f}, 1.5f, kWalkableArea, Vector3{17.0f, 1.0f, 0.0f}, 1.0f},
    {"BesideTheFloorEdge",
     {10.5f, 0.0f, 5.0f},
     2.0f,
     kWalkableArea,
     Vector3{9.5f, 0.0f, 5.0f},
     1.0f},
    {"OnTopOfTheWallReachingDown",
     {-3.0f, 2.5f, 0.0f},
     3.0f,
     kWalkableArea,
     Vector3{-3.0f, 0.0f, kFloorBesideWall},
     2.61f},
    // The search box (±1.1 m) holds floor beside the wall, but that floor is 1.25 m away.
    {"FloorInTheBoxButBeyondTheDistance",
     {-3.0f, 1.0f, 0.0f},
     1.1f,
     kWalkableArea,
     std::nullopt,
     0.0f},
    {"FarAboveTheIsland", {17.0f, 5.0f, 0.0f}, 2.0f, kWalkableArea, std::nullopt, 0.0f},
    {"OutsideTheLevel", {40.0f, 0.0f, 0.0f}, 5.0f, kAllAreas, std::nullopt, 0.0f},
    {"NoAreaInTheMask", {-5.0f, 0.0f, -5.0f}, 1.0f, 0, std::nullopt, 0.0f},
};

class SamplePositionTest : public NavMeshTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SamplePositionTest, FindsTheNearestPointWithinTheDistance) {
  const SampleCase& sample = GetParam();
  const std::optional<engine::NavMeshHit> hit =
      mesh.SamplePosition(sample.point, sample.maxDistance, sample.areaMask);
  if (!sample.expected) {
    // The streamed text is evaluated only when the expectation fails, which is just when hit holds
    // a value, so an empty optional is not dereferenced here.
    EXPECT_FALSE(hit.has_value()) << "found " << hit->position.x << ", " << hit->position.y << ", "
                                  << hit->position.z;
    // The checks below read sample.expected, which is empty in this branch.
    return;
  }
  ASSERT_TRUE(hit.has_value());
  // Within one cell: the mesh edges follow the voxel grid.
  EXPECT_NEAR(hit->position.x, sample.expected->x, 0.26f);
  EXPECT_NEAR(hit->position.y, sample.expected->y, 0.02f);
  // A point above the wall's middle line is equally near the floor on both sides, so z = 0.75 and
  // z = -0.75 are both right. In the other cases a hit on the wrong side still fails, because its
  // distance would be metres off.
  EXPECT_NEAR(std::abs(hit->position.z), std::abs(sample.expected->z), 0.26f);
  EXPECT_NEAR(hit->distance, sample.expectedDistance, 0.15f);
  // The reported distance must be the full 3D distance to the reported point, so this tolerance is
  // far tighter than the one for the grid.
  EXPECT_NEAR(hit->distance, engine::Distance(sample.point, hit->position), 1e-4f);
  EXPECT_LE(hit->distance, sample.maxDistance);
}

INSTANTIATE_TEST_SUITE_P(Cases, SamplePositionTest, ::testing::ValuesIn(kSampleCases), CaseName());

TEST(NavMeshWithoutData, AnswersNothing) {
  engine::World world;
  NavMesh& mesh = NavMesh::Of(world);
  // Starts with a stale corner, so the last check proves that a failed CalculatePath empties the
  // vector.
  std::vector<Vector3> corners{Vector3(1.0f)};
  EXPECT_FALSE(mesh.HasData());
  EXPECT_FALSE(mesh.SamplePosition({0.0f, 0.0f, 0.0f}, 100.0f, kAllAreas).has_value());
  EXPECT_FALSE(mesh.CalculatePath({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, corners));
  EXPECT_TRUE(corners.empty());
}

// ---- Paths ------------------------------------------------------------------------------------

TEST_F(NavMeshTest, PathGoesRoundTheWallThroughTheGap) {
  std::vector<Vector3> corners;
  ASSERT_TRUE(mesh.CalculatePath({-5.0f, 0.0f, -5.0f}, {-5.0f, 0.0f, 5.0f}, corners));
  // Two corners would be a straight line at x = -5, which runs through the wall, so at least one
  // bend is needed.
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(engine::Distance(corners.front(), {-5.0f, 0.0f, -5.0f}), 0.0f, 0.05f);
  EXPECT_NEAR(engine::Distance(corners.back(), {-5.0f, 0.0f, 5.0f}), 0.0f, 0.05f);
  // Every leg that crosses the wall's line does so in the gap.
  for (size_t i = 1; i < corners.size(); ++i) {
    const Vector3 a = corners[i - 1];
    const Vector3 b = corners[i];
    // Legs that stay on one side of z = 0 are skipped. This also keeps the division below from
    // being by zero, since the two z values differ whenever their signs do.
    if ((a.z < 0.0f) != (b.z < 0.0f)) {
      // Interpolates x at z = 0. A leg from (-5, -5) to (7, 1) in x and z crosses at -5 + 12 × 5 /
      // 6 = 5, which is short of the wall's end at 6 and would fail.
      const float crossingX = a.x + (b.x - a.x) * (0.0f - a.z) / (b.z - a.z);
      EXPECT_GT(crossingX, nav_test::kWallEndX) << "leg " << i << " crosses the wall";
    }
  }
}

// Covers three ways to have no path: a goal on the platform, which is on the mesh but joined to
// nothing, a goal 20 m past the platform, and a start 6 m above the floor.
TEST_F(NavMeshTest, NoPathToTheIslandOrFromOffTheMesh) {
  std::vector<Vector3> corners;
  EXPECT_FALSE(mesh.CalculatePath({-5.0f, 0.0f, -5.0f}, {17.0f, 1.0f, 0.0f}, corners));
  EXPECT_TRUE(corners.empty());
  EXPECT_FALSE(mesh.CalculatePath({-5.0f, 0.0f, -5.0f}, {40.0f, 0.0f, 0.0f}, corners));
  EXPECT_FALSE(mesh.CalculatePath({-5.0f, 6.0f, -5.0f}, {-5.0f, 0.0f, 5.0f}, corners));
}

// ---- Baking -----------------------------------------------------------------------------------

struct BakeFailureCase {
  const char* name;
  // A function rather than a mesh, so the geometry is built when its test runs and not during
  // static initialisation.
  std::function<engine::TriangleMesh()> geometry;
  // A fragment the error must contain, not the whole text.
  const char* message;
};

const BakeFailureCase kBakeFailures[] = {
    {"NoTriangles", [] { return engine::TriangleMesh{}; }, "no triangles"},
    {"IndexOutOfRange",
     [] {
       engine::TriangleMesh mesh = nav_test::TestLevel();
       // One past the last valid index: three boxes of 24 vertices make 72, so the indices end at
       // 71 and this one becomes 72.
       mesh.indices.back() = static_cast<uint32_t>(mesh.vertices.size());
       return mesh;
     },
     "refers to vertex"},
    {"OnlyAWall",
     [] {
       engine::TriangleMesh wall;
       // The triangle stands upright in the plane z = 0, so it has area but no top to stand on.
       wall.vertices = {{0.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f}, {4.0f, 3.0f, 0.0f}};
       wall.indices = {0, 1, 2};
       return wall;
     },
     "no surface an agent can stand on"},
    {"FloorWoundUpsideDown",
     [] {
       engine::TriangleMesh floor;
       // The cross product of the edges from the first vertex is (0, -64, 0), so the normal points
       // down although the shape is a flat floor.
       floor.vertices = {{0.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 8.0f}};
       floor.indices = {0, 1, 2};  // anticlockwise from above: faces down
       return floor;
     },
     "no surface an agent can stand on"},
};

class BakeFailureTest : public ::testing::TestWithParam<BakeFailureCase> {};

TEST_P(BakeFailureTest, FailsWithAMessage) {
  engine::LogCapture log;
  const engine::Result<NavMeshData> baked = NavMeshData::Bake(GetParam().geometry(), {});
  ASSERT_FALSE(baked.Ok());
  EXPECT_NE(baked.Error().find(GetParam().message), std::string::npos) << baked.Error();
  // A failure is logged exactly once, besides being returned to the caller.
  EXPECT_EQ(log.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BakeFailureTest, ::testing::ValuesIn(kBakeFailures), CaseName());

// ---- Files ------------------------------------------------------------------------------------

TEST_F(NavMeshTest, SavedAndLoadedMeshAnswersAlike) {
  testing_support::TempFolder folder;
  // This is a second bake, separate from the data in the fixture's mesh. The exact comparisons
  // below therefore also rely on the same level baking to the same result twice.
  const NavMeshData baked = BakeTestLevel();
  ASSERT_TRUE(baked.Save(folder / "level.nav").Ok());

  engine::Result<NavMeshData> loaded = NavMeshData::Load(folder / "level.nav");
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  EXPECT_EQ(loaded.Value().byteSize(), baked.byteSize());
  EXPECT_EQ(loaded.Value().PolygonCount(), baked.PolygonCount());
  // A world of its own keeps the loaded mesh from replacing the fixture's, so both can be queried
  // side by side.
  engine::World other;
  NavMesh& reloaded = NavMesh::Of(other);
  reloaded.SetData(std::move(loaded.Value()));

  // The grid runs past the floor's edges, so it includes points with no mesh within 2 m, where
  // both meshes must find nothing.
  for (float x = -12.0f; x <= 21.0f; x += 1.5f) {
    for (float z = -11.0f; z <= 11.0f; z += 1.5f) {
      const Vector3 point{x, 0.7f, z};
      const auto original = mesh.SamplePosition(point, 2.0f, kAllAreas);
      const auto copy = reloaded.SamplePosition(point, 2.0f, kAllAreas);
      // Has to be an ASSERT: the comparison below dereferences both results after testing only the
      // first.
      ASSERT_EQ(original.has_value(), copy.has_value()) << x << ", " << z;
      if (original) {
        EXPECT_EQ(original->position, copy->position);
      }
    }
  }
  std::vector<Vector3> originalPath;
  std::vector<Vector3> copyPath;
  EXPECT_TRUE(mesh.CalculatePath({-5.0f, 0.0f, -5.0f}, {-5.0f, 0.0f, 5.0f}, originalPath));
  EXPECT_TRUE(reloaded.CalculatePath({-5.0f, 0.0f, -5.0f}, {-5.0f, 0.0f, 5.0f}, copyPath));
  EXPECT_EQ(originalPath, copyPath);
}

struct DamagedFileCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> damage;
  const char* message;
};

// Each case spoils a valid file in one way, and the messages show which check must catch it. Ten
// bytes keep the start of a real file and count as truncated, while an empty file is not
// recognised at all. The flipped byte leaves the length unchanged, so a length check alone would
// miss it.
const DamagedFileCase kDamagedFiles[] = {
    {"TruncatedPayload", [](std::vector<uint8_t>& bytes) { bytes.resize(bytes.size() / 2); },
     "truncated"},
    {"TruncatedHeader", [](std::vector<uint8_t>& bytes) { bytes.resize(10); }, "truncated"},
    {"Garbage",
     [](std::vector<uint8_t>& bytes) {
       for (size_t i = 0; i < bytes.size(); ++i) {
         // A fixed formula makes the same garbage in each run: i = 1 gives 7919 >> 3 = 989, cut to
         // the byte 221.
         bytes[i] = static_cast<uint8_t>(i * 7919u >> 3);
       }
     },
     "not a navmesh file"},
    {"Empty", [](std::vector<uint8_t>& bytes) { bytes.clear(); }, "not a navmesh file"},
    {"OtherVersion", [](std::vector<uint8_t>& bytes) { bytes[4] = 99; }, "format version 99"},
    {"FlippedPayloadByte", [](std::vector<uint8_t>& bytes) { bytes[bytes.size() / 2] ^= 0x40; },
     "damaged"},
    {"TrailingBytes", [](std::vector<uint8_t>& bytes) { bytes.resize(bytes.size() + 3, 0); },
     "padded"},
};

class DamagedFileTest : public ::testing::TestWithParam<DamagedFileCase> {};

TEST_P(DamagedFileTest, IsRejectedWithAMessage) {
  testing_support::TempFolder folder;
  ASSERT_TRUE(BakeTestLevel().Save(folder / "level.nav").Ok());
  std::vector<uint8_t> bytes = ReadBytes(folder / "level.nav");
  GetParam().damage(bytes);
  WriteBytes(folder / "level.nav", bytes);

  // Capturing starts after the bake and save, so the count below covers only what Load logs.
  engine::LogCapture log;
  const engine::Result<NavMeshData> loaded = NavMeshData::Load(folder / "level.nav");
  ASSERT_FALSE(loaded.Ok());
  EXPECT_NE(loaded.Error().find(GetParam().message), std::string::npos) << loaded.Error();
  EXPECT_EQ(log.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest, ::testing::ValuesIn(kDamagedFiles), CaseName());

TEST(NavMeshFile, MissingFileIsRejected) {
  testing_support::TempFolder folder;
  engine::LogCapture log;
  const engine::Result<NavMeshData> loaded = NavMeshData::Load(folder / "absent.nav");
  ASSERT_FALSE(loaded.Ok());
  EXPECT_NE(loaded.Error().find("cannot be opened"), std::string::npos) << loaded.Error();
}

}  // namespace
