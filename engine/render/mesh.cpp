#include "engine/render/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

float Positive(float value, const char* shape) {
  if (value < 0.0f) {
    Log::Warning(std::string("A ") + shape +
                 " mesh was asked for with a negative size; its absolute value is used.");
    return -value;
  }
  return value;
}

Vector3 Positive(Vector3 size, const char* shape) {
  if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
    Log::Warning(std::string("A ") + shape +
                 " mesh was asked for with a negative size; its absolute value is used.");
  }
  return {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
}

int Segments(int wanted, int least, int most, const char* shape) {
  const int kept = std::clamp(wanted, least, most);
  if (kept != wanted) {
    Log::Warning(std::string("A ") + shape + " mesh cannot have " + std::to_string(wanted) +
                 " segments; it gets " + std::to_string(kept) + ".");
  }
  return kept;
}

std::uint32_t AddVertex(Mesh& mesh, Vector3 position, Vector3 normal, Vector2 uv) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(normal);
  mesh.uvs.push_back(uv);
  return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

// Adds the triangle wound so that it faces `outward`, whatever order the
// corners were given in; the shapes below then need not get every face's order right.
void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 outward) {
  const Vector3 facing =
      Vector3::Cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
  if (Vector3::Dot(facing, outward) < 0.0f) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// One side of a box: the outward axis and the axes that run right and up on it
// when it is seen from outside, so that a picture on it reads the right way round.
struct BoxFace {
  Vector3 normal;
  Vector3 right;
  Vector3 up;
};

constexpr std::array<BoxFace, 6> kBoxFaces{{
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top, seen from above with +z away
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front, facing the default camera
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
}};

float Along(Vector3 v, Vector3 axis) { return std::fabs(Vector3::Dot(v, axis)); }

// Coordinates across one side of a rounded box, from -half to +half: the rounding
// on each end in steps of equal angle, and the flat middle in one step.
std::vector<float> RoundedCoordinates(float half, float radius, int segments) {
  const float inner = half - radius;
  std::vector<float> coords;
  for (int k = segments; k >= 0; --k) {
    const float angle =
        0.25f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(segments);
    coords.push_back(-inner - radius * std::tan(angle));
  }
  const bool flatMiddle = inner > 1e-6f;
  for (int k = flatMiddle ? 0 : 1; k <= segments; ++k) {
    const float angle =
        0.25f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(segments);
    coords.push_back(inner + radius * std::tan(angle));
  }
  coords.front() = -half;
  coords.back() = half;
  return coords;
}

}  // namespace

bool Mesh::IsValid() const {
  if (normals.size() != positions.size() || uvs.size() != positions.size() ||
      (!colors.empty() && colors.size() != positions.size()) || indices.size() % 3 != 0)
    return false;
  return std::all_of(indices.begin(), indices.end(),
                     [this](std::uint32_t i) { return i < positions.size(); });
}

bool Mesh::HasFlatFaces() const {
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vector3 n = normals[indices[i]];
    if (!(normals[indices[i + 1]] == n && normals[indices[i + 2]] == n)) return false;
  }
  return true;
}

float Mesh::BoundingRadius() const {
  if (positions.empty()) return 0.0f;
  Vector3 low = positions.front();
  Vector3 high = low;
  for (const Vector3 p : positions) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  return (high - low).Length() * 0.5f;
}

const std::shared_ptr<const Mesh>& DetailFor(const std::shared_ptr<const Mesh>& mesh,
                                             float radiusPixels) {
  const std::shared_ptr<const Mesh>* chosen = &mesh;
  for (const CoarserMesh& level : mesh->coarser) {
    if (radiusPixels >= level.belowRadiusPixels || !level.mesh) break;
    chosen = &level.mesh;
  }
  return *chosen;
}

Mesh Mesh::Box(Vector3 size) {
  const Vector3 half = Positive(size, "box") * 0.5f;
  Mesh mesh;
  for (const BoxFace& face : kBoxFaces) {
    const Vector3 centre = face.normal * Along(half, face.normal);
    const Vector3 right = face.right * Along(half, face.right);
    const Vector3 up = face.up * Along(half, face.up);
    const std::uint32_t a = AddVertex(mesh, centre - right - up, face.normal, {0, 0});
    const std::uint32_t b = AddVertex(mesh, centre + right - up, face.normal, {1, 0});
    const std::uint32_t c = AddVertex(mesh, centre + right + up, face.normal, {1, 1});
    const std::uint32_t d = AddVertex(mesh, centre - right + up, face.normal, {0, 1});
    AddTriangle(mesh, a, b, c, face.normal);
    AddTriangle(mesh, a, c, d, face.normal);
  }
  return mesh;
}

Mesh Mesh::RoundedBox(Vector3 size, float radius, int segments) {
  const Vector3 half = Positive(size, "rounded box") * 0.5f;
  radius = Positive(radius, "rounded box");
  const float most = std::min({half.x, half.y, half.z});
  if (radius > most) {
    Log::Warning("A rounded box cannot have a radius of " + std::to_string(radius) + "; it gets " +
                 std::to_string(most) + ", half its smallest side.");
    radius = most;
  }
  if (radius <= 0.0f) return Box(half * 2.0f);
  segments = Segments(segments, 1, 64, "rounded box");
  const Vector3 inner = half - Vector3{radius, radius, radius};

  Mesh mesh;
  for (const BoxFace& face : kBoxFaces) {
    const float halfRight = Along(half, face.right);
    const float halfUp = Along(half, face.up);
    const std::vector<float> across = RoundedCoordinates(halfRight, radius, segments);
    const std::vector<float> upwards = RoundedCoordinates(halfUp, radius, segments);
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (float v : upwards) {
      for (float u : across) {
        // A point on the sharp box, pulled onto the rounding around the inner box.
        const Vector3 sharp = face.normal * Along(half, face.normal) + face.right * u + face.up * v;
        const Vector3 core{std::clamp(sharp.x, -inner.x, inner.x),
                           std::clamp(sharp.y, -inner.y, inner.y),
                           std::clamp(sharp.z, -inner.z, inner.z)};
        const Vector3 normal = (sharp - core).Normalized();
        AddVertex(mesh, core + normal * radius, normal,
                  {(u + halfRight) / (2.0f * halfRight), (v + halfUp) / (2.0f * halfUp)});
      }
    }
    const auto columns = static_cast<std::uint32_t>(across.size());
    for (std::uint32_t row = 0; row + 1 < upwards.size(); ++row) {
      for (std::uint32_t col = 0; col + 1 < columns; ++col) {
        const std::uint32_t a = first + row * columns + col;
        const std::uint32_t b = a + 1;
        const std::uint32_t c = a + columns + 1;
        const std::uint32_t d = a + columns;
        const Vector3 outward =
            mesh.normals[a] + mesh.normals[b] + mesh.normals[c] + mesh.normals[d];
        AddTriangle(mesh, a, b, c, outward);
        AddTriangle(mesh, a, c, d, outward);
      }
    }
  }
  return mesh;
}

Mesh Mesh::Plane(float width, float depth) {
  const float halfWidth = Positive(width, "plane") * 0.5f;
  const float halfDepth = Positive(depth, "plane") * 0.5f;
  Mesh mesh;
  const Vector3 up = Vector3::Up();
  const std::uint32_t a = AddVertex(mesh, {-halfWidth, 0, -halfDepth}, up, {0, 0});
  const std::uint32_t b = AddVertex(mesh, {halfWidth, 0, -halfDepth}, up, {1, 0});
  const std::uint32_t c = AddVertex(mesh, {halfWidth, 0, halfDepth}, up, {1, 1});
  const std::uint32_t d = AddVertex(mesh, {-halfWidth, 0, halfDepth}, up, {0, 1});
  AddTriangle(mesh, a, b, c, up);
  AddTriangle(mesh, a, c, d, up);
  return mesh;
}

Mesh Mesh::Quad(float width, float height) {
  const float halfWidth = Positive(width, "quad") * 0.5f;
  const float halfHeight = Positive(height, "quad") * 0.5f;
  Mesh mesh;
  const Vector3 towardViewer{0, 0, -1};
  const std::uint32_t a = AddVertex(mesh, {-halfWidth, -halfHeight, 0}, towardViewer, {0, 0});
  const std::uint32_t b = AddVertex(mesh, {halfWidth, -halfHeight, 0}, towardViewer, {1, 0});
  const std::uint32_t c = AddVertex(mesh, {halfWidth, halfHeight, 0}, towardViewer, {1, 1});
  const std::uint32_t d = AddVertex(mesh, {-halfWidth, halfHeight, 0}, towardViewer, {0, 1});
  AddTriangle(mesh, a, b, c, towardViewer);
  AddTriangle(mesh, a, c, d, towardViewer);
  return mesh;
}

Mesh Mesh::Sphere(float radius, int segments, int rings) {
  radius = Positive(radius, "sphere");
  segments = Segments(segments, 3, 256, "sphere");
  rings = Segments(rings, 2, 256, "sphere");
  Mesh mesh;
  // The seam column is doubled so that the texture wraps without a backward jump.
  for (int ring = 0; ring <= rings; ++ring) {
    const float polar =
        std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
    for (int segment = 0; segment <= segments; ++segment) {
      const float around = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) /
                           static_cast<float>(segments);
      const Vector3 normal{std::sin(polar) * std::cos(around), std::cos(polar),
                           std::sin(polar) * std::sin(around)};
      AddVertex(mesh, normal * radius, normal,
                {static_cast<float>(segment) / static_cast<float>(segments),
                 1.0f - static_cast<float>(ring) / static_cast<float>(rings)});
    }
  }
  const auto columns = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring) {
    for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
      const std::uint32_t a = ring * columns + segment;
      const std::uint32_t b = a + 1;
      const std::uint32_t c = a + columns + 1;
      const std::uint32_t d = a + columns;
      const Vector3 outward = mesh.normals[a] + mesh.normals[b] + mesh.normals[c] + mesh.normals[d];
      // The bands at the poles meet in one point: one triangle per step there.
      if (ring != 0) AddTriangle(mesh, a, b, c, outward);
      if (ring + 1 != static_cast<std::uint32_t>(rings)) AddTriangle(mesh, a, c, d, outward);
    }
  }
  return mesh;
}

}  // namespace engine
