/*
 * Turns a baked Detour tile into a checked file and back, and answers how many polygons it holds.
 * Baking hands the geometry to NavMeshBaker and keeps the resulting bytes as they come. Saving
 * puts a fixed header in front of those bytes, and loading tests that header field by field, then
 * the payload's checksum, then the tile's own structure, so no NavMeshData comes out of a file
 * that failed a test. Failures are logged here as well as returned, so callers need not log them
 * again.
 */
#include "engine/nav/NavMeshData.h"

#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include <DetourNavMesh.h>

#include "engine/core/Log.h"
#include "engine/nav/internal/NavMeshBaker.h"

namespace engine {
namespace {

// The file: this header, then payloadSize bytes of Detour tile data.
struct FileHeader {
  std::array<char, 4> magic;
  uint32_t version;
  uint32_t payloadSize;  // bytes
  uint32_t checksum;     // FNV-1a of the payload
};
// Sixteen bytes means no padding between the four fields. Numbers are stored in the byte order of
// the machine that saves.
static_assert(sizeof(FileHeader) == 16, "the file header is written as it lies in memory");

constexpr std::array<char, 4> kFileMagic{'S', 'K', 'N', 'V'};
// Bump when the layout of the file or of Detour's tile data changes.
constexpr uint32_t kFileVersion = 1;

// The multiplication is meant to wrap at 32 bits, which unsigned arithmetic guarantees. No bytes
// at all give the starting value, 2166136261.
uint32_t Checksum(const std::vector<uint8_t>& bytes) {
  uint32_t hash = 2166136261u;
  for (uint8_t byte : bytes) {
    hash = (hash ^ byte) * 16777619u;
  }
  return hash;
}

template <typename T>
Result<T> Fail(std::string message) {
  Log::Error("{}", message);
  return Result<T>::Failure(std::move(message));
}

// Rounds up to the next multiple of four: 5 becomes 8, while 0 and 8 stay as they are.
size_t Align4(size_t size) {
  return (size + 3) & ~size_t{3};
}

// Detour reads a tile in place and trusts every count and index in it, so a tile from a file
// is checked for the sizes and indices Detour would follow before it is handed over.
bool IsConsistentTile(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < sizeof(dtMeshHeader)) {
    return false;
  }
  // Copied out rather than read through a cast pointer, since the size test above only proves that
  // enough bytes exist.
  dtMeshHeader header;
  std::memcpy(&header, bytes.data(), sizeof(header));
  if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) {
    return false;
  }
  // A negative count would turn into a huge size_t in the offsets below, so it has to be refused
  // before any arithmetic.
  for (int count : {header.polyCount, header.vertCount, header.maxLinkCount, header.detailMeshCount,
                    header.detailVertCount, header.detailTriCount, header.bvNodeCount,
                    header.offMeshConCount}) {
    if (count < 0) {
      return false;
    }
  }
  const auto count = [](int value) { return static_cast<size_t>(value); };

  // The sections, in Detour's order and alignment.
  size_t offset = Align4(sizeof(dtMeshHeader));
  offset += Align4(sizeof(float) * 3 * count(header.vertCount));
  const size_t polysAt = offset;
  offset += Align4(sizeof(dtPoly) * count(header.polyCount));
  offset += Align4(sizeof(dtLink) * count(header.maxLinkCount));
  const size_t detailMeshesAt = offset;
  offset += Align4(sizeof(dtPolyDetail) * count(header.detailMeshCount));
  offset += Align4(sizeof(float) * 3 * count(header.detailVertCount));
  const size_t detailTrisAt = offset;
  offset += Align4(4 * count(header.detailTriCount));
  const size_t bvNodesAt = offset;
  offset += Align4(sizeof(dtBVNode) * count(header.bvNodeCount));
  offset += Align4(sizeof(dtOffMeshConnection) * count(header.offMeshConCount));
  // The sections must fill the buffer to the byte. The pointers below rely on this, so it has to
  // pass before any of them is followed.
  if (offset != bytes.size() || header.offMeshConCount > header.polyCount ||
      header.detailMeshCount < header.polyCount - header.offMeshConCount) {
    return false;
  }

  const auto* polys = reinterpret_cast<const dtPoly*>(bytes.data() + polysAt);
  const auto* details = reinterpret_cast<const dtPolyDetail*>(bytes.data() + detailMeshesAt);
  const uint8_t* detailTris = bytes.data() + detailTrisAt;
  for (int i = 0; i < header.polyCount; ++i) {
    const dtPoly& poly = polys[i];
    if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) {
      return false;
    }
    for (int v = 0; v < poly.vertCount; ++v) {
      // Detour stores a neighbour in the same tile as its index plus one, with 0 for a border
      // edge. In a tile of 10 polygons the value 10 is therefore valid and means polygon 9. With
      // DT_EXT_LINK set the value is not a polygon index, so the limit does not apply.
      const unsigned short neighbour = poly.neis[v];
      if (poly.verts[v] >= header.vertCount ||
          ((neighbour & DT_EXT_LINK) == 0 && neighbour > header.polyCount)) {
        return false;
      }
    }
    if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
      continue;
    }
    const dtPolyDetail& detail = details[i];
    // Widened before adding, so where size_t has 64 bits a base near the 32-bit limit cannot wrap
    // round and pass.
    if (static_cast<size_t>(detail.vertBase) + detail.vertCount > count(header.detailVertCount) ||
        static_cast<size_t>(detail.triBase) + detail.triCount > count(header.detailTriCount)) {
      return false;
    }
    for (size_t t = detail.triBase; t < size_t{detail.triBase} + detail.triCount; ++t) {
      for (size_t corner = 0; corner < 3; ++corner) {
        // Each triangle takes four bytes, three corners and a flags byte. Corner numbers count the
        // polygon's own vertices first, then its detail vertices: with 4 and 2 of them, 0 to 5 are
        // valid.
        if (detailTris[t * 4 + corner] >= poly.vertCount + detail.vertCount) {
          return false;
        }
      }
    }
  }
  const auto* bvNodes = reinterpret_cast<const dtBVNode*>(bytes.data() + bvNodesAt);
  for (int i = 0; i < header.bvNodeCount; ++i) {
    // A negative i is an offset for skipping a subtree, not a polygon index, so it passes.
    if (bvNodes[i].i >= header.polyCount) {
      return false;
    }
  }
  return true;
}

}  // namespace

// The baker only returns its errors; passing them through Fail is what gets them logged.
Result<NavMeshData> NavMeshData::Bake(const TriangleMesh& geometry,
                                      const NavMeshBakeSettings& settings) {
  Result<std::vector<uint8_t>> tile = NavMeshBaker(geometry, settings).Run();
  if (!tile) {
    return Fail<NavMeshData>(tile.Error());
  }
  return NavMeshData(std::move(tile.Value()));
}

Result<bool> NavMeshData::Save(const std::filesystem::path& path) const {
  if (bytes_.empty()) {
    return Fail<bool>("navmesh file " + path.string() + ": nothing baked to save");
  }
  const FileHeader header{kFileMagic, kFileVersion, static_cast<uint32_t>(bytes_.size()),
                          Checksum(bytes_)};
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(&header), sizeof(header));
  file.write(reinterpret_cast<const char*>(bytes_.data()),
             static_cast<std::streamsize>(bytes_.size()));
  // Closing flushes what is still buffered, so the one test after it covers failures to open,
  // write and flush alike.
  file.close();
  if (!file) {
    return Fail<bool>("navmesh file " + path.string() + ": could not be written");
  }
  return true;
}

Result<NavMeshData> NavMeshData::Load(const std::filesystem::path& path) {
  const std::string name = "navmesh file " + path.string();
  std::error_code error;
  // The error_code overload reports a missing file through error instead of throwing.
  const uintmax_t fileSize = std::filesystem::file_size(path, error);
  std::ifstream file(path, std::ios::binary);
  if (error || !file) {
    return Fail<NavMeshData>(name + ": cannot be opened");
  }

  // Header: what the file is, which version, how much follows.
  FileHeader header{};
  file.read(reinterpret_cast<char*>(&header), sizeof(header));
  const auto headerBytes = static_cast<size_t>(file.gcount());
  // Magic comes before completeness so that the message fits: 3 bytes of anything are not a
  // navmesh file, while 10 bytes that start with the magic are a truncated one.
  if (headerBytes < sizeof(header.magic) || header.magic != kFileMagic) {
    return Fail<NavMeshData>(name + ": not a navmesh file (wrong magic)");
  }
  if (headerBytes < sizeof(header)) {
    return Fail<NavMeshData>(name + ": truncated inside its header");
  }
  if (header.version != kFileVersion) {
    return Fail<NavMeshData>(name + ": format version " + std::to_string(header.version) +
                             ", this build reads version " + std::to_string(kFileVersion));
  }
  // Compared before allocating, so payloadSize cannot ask for more memory than the file has bytes.
  // A payloadSize of 1000 needs a file of exactly 1016 bytes; the sum is widened so it cannot
  // wrap.
  if (fileSize != sizeof(header) + uintmax_t{header.payloadSize}) {
    return Fail<NavMeshData>(name + ": truncated or padded (" + std::to_string(fileSize) +
                             " bytes, the header promises " +
                             std::to_string(sizeof(header) + uintmax_t{header.payloadSize}) + ")");
  }

  // Payload: Detour's tile, checked before anything trusts it.
  std::vector<uint8_t> bytes(header.payloadSize);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The file may have shrunk since its size was taken.
  if (static_cast<size_t>(file.gcount()) != bytes.size()) {
    return Fail<NavMeshData>(name + ": truncated while reading");
  }
  if (Checksum(bytes) != header.checksum) {
    return Fail<NavMeshData>(name + ": damaged (checksum mismatch)");
  }
  // A matching checksum only shows that the payload is what the header describes. An empty payload
  // can pass it and is refused here, being shorter than a tile header.
  if (!IsConsistentTile(bytes)) {
    return Fail<NavMeshData>(name + ": damaged (inconsistent Detour tile)");
  }
  return NavMeshData(std::move(bytes));
}

// Data that was never baked or loaded holds no bytes and counts as 0 polygons.
int NavMeshData::PolygonCount() const {
  if (bytes_.size() < sizeof(dtMeshHeader)) {
    return 0;
  }
  dtMeshHeader header;
  std::memcpy(&header, bytes_.data(), sizeof(header));
  return header.polyCount;
}

}  // namespace engine
