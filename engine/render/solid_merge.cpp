#include "engine/render/solid_merge.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// How far inside a face a point must lie to count as hidden, so that parts that
// only touch keep their triangles.
constexpr float kInsideMargin = 1e-5f;
constexpr std::uint32_t kUnused = ~0u;

struct Plane {
  Vector3 normal;  // unit, pointing out of the solid
  float offset;    // Dot(normal, p) for a point p on the plane
};

// One part's triangles placed in the common space, and the planes that bound it.
struct PlacedSolid {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Plane> planes;
  Vector3 low;
  Vector3 high;

  [[nodiscard]] bool Encloses(Vector3 p) const {
    if (p.x <= low.x || p.y <= low.y || p.z <= low.z || p.x >= high.x || p.y >= high.y ||
        p.z >= high.z) {
      return false;
    }
    return std::all_of(planes.begin(), planes.end(), [p](const Plane& plane) {
      return Vector3::Dot(plane.normal, p) - plane.offset < -kInsideMargin;
    });
  }
};

PlacedSolid Place(const SolidPart& part) {
  const Mesh& mesh = *part.mesh;
  PlacedSolid solid;
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vector3 p = mesh.positions[i];
    const Vector3 n = mesh.normals[i];
    solid.positions.push_back(part.position + part.rotation * Vector3{p.x * part.scale.x,
                                                                      p.y * part.scale.y,
                                                                      p.z * part.scale.z});
    // Normals stretch the other way from positions under an uneven scale.
    solid.normals.push_back(
        (part.rotation * Vector3{n.x / part.scale.x, n.y / part.scale.y, n.z / part.scale.z})
            .Normalized());
  }
  solid.low = solid.high = solid.positions.front();
  for (const Vector3 p : solid.positions) {
    solid.low = {std::min(solid.low.x, p.x), std::min(solid.low.y, p.y),
                 std::min(solid.low.z, p.z)};
    solid.high = {std::max(solid.high.x, p.x), std::max(solid.high.y, p.y),
                  std::max(solid.high.z, p.z)};
  }
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vector3 a = solid.positions[mesh.indices[i]];
    const Vector3 facing = Vector3::Cross(solid.positions[mesh.indices[i + 1]] - a,
                                          solid.positions[mesh.indices[i + 2]] - a);
    // The sphere's poles have corners that meet; such slivers bound nothing.
    if (facing.Length() < 1e-12f) continue;
    const Vector3 normal = facing.Normalized();
    solid.planes.push_back({normal, Vector3::Dot(normal, a)});
  }
  return solid;
}

Color Tint(const SolidPart& part, std::size_t vertex) {
  if (part.mesh->colors.empty()) return part.color;
  const Color own = part.mesh->colors[vertex];
  return {own.r * part.color.r, own.g * part.color.g, own.b * part.color.b, own.a * part.color.a};
}

}  // namespace

Mesh MergeSolids(const std::vector<SolidPart>& parts) {
  std::vector<PlacedSolid> placed;
  placed.reserve(parts.size());
  for (const SolidPart& part : parts) placed.push_back(Place(part));

  const auto hidden = [&placed](std::size_t owner, Vector3 a, Vector3 b, Vector3 c) {
    for (std::size_t other = 0; other < placed.size(); ++other) {
      const PlacedSolid& solid = placed[other];
      if (other != owner && solid.Encloses(a) && solid.Encloses(b) && solid.Encloses(c))
        return true;
    }
    return false;
  };

  Mesh merged;
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const Mesh& mesh = *parts[p].mesh;
    const PlacedSolid& solid = placed[p];
    // Only the corners of kept triangles are kept, in the merged mesh's numbering.
    std::vector<std::uint32_t> kept(mesh.positions.size(), kUnused);
    const auto keep = [&](std::uint32_t v) {
      if (kept[v] == kUnused) {
        kept[v] = static_cast<std::uint32_t>(merged.positions.size());
        merged.positions.push_back(solid.positions[v]);
        merged.normals.push_back(solid.normals[v]);
        merged.uvs.push_back(mesh.uvs[v]);
        merged.colors.push_back(Tint(parts[p], v));
      }
      return kept[v];
    };
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const std::uint32_t a = mesh.indices[i];
      const std::uint32_t b = mesh.indices[i + 1];
      const std::uint32_t c = mesh.indices[i + 2];
      if (hidden(p, solid.positions[a], solid.positions[b], solid.positions[c])) continue;
      merged.indices.insert(merged.indices.end(), {keep(a), keep(b), keep(c)});
    }
  }
  return merged;
}

}  // namespace engine
