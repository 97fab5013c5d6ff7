#include "engine/render/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// Zero is returned as it is, without a log line; only values below it are flipped.
float Positive(float value, const char* shape) {
  if (value < 0.0f) {
    Log::Warning(std::string("A ") + shape +
                 " mesh was asked for with a negative size; its absolute value is used.");
    return -value;
  }
  return value;
}

// Logs one line however many of the three components are negative.
Vector3 Positive(Vector3 size, const char* shape) {
  if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
    Log::Warning(std::string("A ") + shape +
                 " mesh was asked for with a negative size; its absolute value is used.");
  }
  return {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
}

// The warning gives both counts: a sphere asked for with 2 segments gets 3, one asked for with
// 1000 gets 256. `least` must not exceed `most`, as std::clamp requires.
int Segments(int wanted, int least, int most, const char* shape) {
  const int kept = std::clamp(wanted, least, most);
  if (kept != wanted) {
    Log::Warning(std::string("A ") + shape + " mesh cannot have " + std::to_string(wanted) +
                 " segments; it gets " + std::to_string(kept) + ".");
  }
  return kept;
}

// How deep a box's edges are cut (its rounding's radius, its bevel): at most half
// its smallest side, with a line when asked for more.
float EdgeDepth(float wanted, Vector3 half, const char* shape, const char* what) {
  // The sign is dropped before the limit is applied. `half` already holds half sizes, so its
  // smallest component is the limit itself: with half (1, 0.5, 2), a wanted 0.8 becomes 0.5.
  const float depth = Positive(wanted, shape);
  const float most = std::min({half.x, half.y, half.z});
  if (depth <= most) return depth;
  Log::Warning(std::string("A ") + shape + " cannot have a " + what + " of " +
               std::to_string(depth) + "; it gets " + std::to_string(most) +
               ", half its smallest side.");
  return most;
}

// Appends to the three arrays together, which keeps them the same length as IsValid demands, and
// returns the new vertex's index for AddTriangle. Colours stay empty, so the shapes are white
// until someone tints them.
std::uint32_t AddVertex(Mesh& mesh, Vector3 position, Vector3 normal, Vector2 uv) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(normal);
  mesh.uvs.push_back(uv);
  return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

// Adds the triangle wound so that it faces `outward`, whatever order the
// corners were given in; the shapes below then need not get every face's order right.
void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 outward) {
  // Only the sign of the dot product counts, so `outward` need not have unit length and may be a
  // plain sum of normals. For corners (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1); with
  // outward (0,0,-1) the dot product is -1, and b and c change places.
  const Vector3 facing =
      Vector3::Cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
  if (Vector3::Dot(facing, outward) < 0.0f) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// One side of a box: the outward axis and the axes that run right and up on it
// when it is seen from outside, so that a picture on it reads the right way round.
struct BoxFace {
  // The three are unit vectors along the axes, which Along relies on to pick out a single
  // component.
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

// Reads the size of v on one axis. The absolute value is needed because axes may point the
// negative way: half (1, 2, 3) along (0, 0, -1) gives 3.
float Along(Vector3 v, Vector3 axis) { return std::fabs(Vector3::Dot(v, axis)); }

// Coordinates across one side of a rounded box, from -half to +half: the rounding
// on each end in steps of equal angle, and the flat middle in one step.
std::vector<float> RoundedCoordinates(float half, float radius, int segments) {
  // Where the rounding starts, measured from the middle of the side.
  const float inner = half - radius;
  std::vector<float> coords;
  for (int k = segments; k >= 0; --k) {
    const float angle =
        0.25f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(segments);
    // Seen from the edge of the inner box, a point radius * tan(angle) sideways on the face lies
    // at that angle from the face's normal, so equal angles give equal steps on the arc. The angle
    // stops at 45 degrees, where the neighbouring face takes over. Half 1, radius 0.25 and 2
    // segments give about -1, -0.854, -0.75, 0.75, 0.854, 1.
    coords.push_back(-inner - radius * std::tan(angle));
  }
  // When the radius takes up the whole half side, both roundings start at the centre. Skipping k =
  // 0 then keeps the centre from being listed twice, which would make a strip of no width.
  const bool flatMiddle = inner > 1e-6f;
  for (int k = flatMiddle ? 0 : 1; k <= segments; ++k) {
    const float angle =
        0.25f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(segments);
    coords.push_back(inner + radius * std::tan(angle));
  }
  // The sums above can miss the ends by a rounding error. Setting them exactly lets neighbouring
  // faces compute the same border points, so no hairline gap opens between them.
  coords.front() = -half;
  coords.back() = half;
  return coords;
}

}  // namespace

// An empty mesh passes: its sizes agree, and all_of is true for an empty range. Indices are
// unsigned, so the upper bound is the only one to test.
bool Mesh::IsValid() const {
  if (normals.size() != positions.size() || uvs.size() != positions.size() ||
      (!colors.empty() && colors.size() != positions.size()) || indices.size() % 3 != 0)
    return false;
  return std::all_of(indices.begin(), indices.end(),
                     [this](std::uint32_t i) { return i < positions.size(); });
}

bool Mesh::HasFlatFaces() const {
  // Written as i + 2 < size because size - 2 would wrap round to a huge number on an empty index
  // list. Without triangles the answer is true.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vector3 n = normals[indices[i]];
    if (!(normals[indices[i + 1]] == n && normals[indices[i + 2]] == n)) return false;
  }
  return true;
}

// The result can exceed the distance to the farthest point: a unit box gives 0.87, but a sphere of
// radius 1 fills a box 2 wide and gives 1.73. The thresholds in CoarserMesh are compared with a
// size based on this radius.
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

// Returns a reference to the argument itself or to a pointer held inside the mesh, so the caller
// must keep `mesh` alive while using it. `mesh` must not be null.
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
  // Four vertices per side, 24 in all, because a corner shared by three sides would need three
  // different normals.
  for (const BoxFace& face : kBoxFaces) {
    const Vector3 centre = face.normal * Along(half, face.normal);
    const Vector3 right = face.right * Along(half, face.right);
    const Vector3 up = face.up * Along(half, face.up);
    const std::uint32_t a = AddVertex(mesh, centre - right - up, face.normal, {0, 0});
    const std::uint32_t b = AddVertex(mesh, centre + right - up, face.normal, {1, 0});
    const std::uint32_t c = AddVertex(mesh, centre + right + up, face.normal, {1, 1});
    const std::uint32_t d = AddVertex(mesh, centre - right + up, face.normal, {0, 1});
    // In the table cross(right, up) points into the box, so AddTriangle swaps the last two corners
    // to turn these triangles outwards.
    AddTriangle(mesh, a, b, c, face.normal);
    AddTriangle(mesh, a, c, d, face.normal);
  }
  return mesh;
}

Mesh Mesh::RoundedBox(Vector3 size, float radius, int segments) {
  const Vector3 half = Positive(size, "rounded box") * 0.5f;
  radius = EdgeDepth(radius, half, "rounded box", "radius");
  // Without a radius the inner box equals the sharp one, and the normals below would have no
  // direction. A box with a side of zero ends here too, since its greatest radius is 0.
  if (radius <= 0.0f) return Box(half * 2.0f);
  segments = Segments(segments, 1, 64, "rounded box");
  // The box that the rounding is rolled around: each surface point lies exactly `radius` from its
  // nearest point on it.
  const Vector3 inner = half - Vector3{radius, radius, radius};

  Mesh mesh;
  for (const BoxFace& face : kBoxFaces) {
    const float halfRight = Along(half, face.right);
    const float halfUp = Along(half, face.up);
    const std::vector<float> across = RoundedCoordinates(halfRight, radius, segments);
    const std::vector<float> upwards = RoundedCoordinates(halfUp, radius, segments);
    // Indices count through the whole mesh, so each face remembers where its own grid begins.
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (float v : upwards) {
      for (float u : across) {
        // A point on the sharp box, pulled onto the rounding around the inner box.
        const Vector3 sharp = face.normal * Along(half, face.normal) + face.right * u + face.up * v;
        // Clamping finds the nearest point of the inner box. For half 1 and radius 0.25, the sharp
        // point (1, 1, 0.75) has core (0.75, 0.75, 0.75) and normal (0.71, 0.71, 0), so the vertex
        // lands at about (0.93, 0.93, 0.75). On the flat middle only the face's own axis differs,
        // which leaves the face normal.
        const Vector3 core{std::clamp(sharp.x, -inner.x, inner.x),
                           std::clamp(sharp.y, -inner.y, inner.y),
                           std::clamp(sharp.z, -inner.z, inner.z)};
        const Vector3 normal = (sharp - core).Normalized();
        // The uv is taken from the sharp box, so a picture spans the full side including its
        // rounding. The divisors are above zero because the radius is, and no half side is smaller
        // than it.
        AddVertex(mesh, core + normal * radius, normal,
                  {(u + halfRight) / (2.0f * halfRight), (v + halfUp) / (2.0f * halfUp)});
      }
    }
    const auto columns = static_cast<std::uint32_t>(across.size());
    for (std::uint32_t row = 0; row + 1 < upwards.size(); ++row) {
      for (std::uint32_t col = 0; col + 1 < columns; ++col) {
        // Vertices were added row by row, so one step up the face is `columns` further on. Corners
        // a, b, c, d go round one grid cell.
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

Mesh Mesh::BevelledBox(Vector3 size, float bevel) {
  const Vector3 half = Positive(size, "bevelled box") * 0.5f;
  bevel = EdgeDepth(bevel, half, "bevelled box", "bevel");
  // Sizes are copied into an array so that the loops can treat x, y and z alike by number.
  const std::array<float, 3> halves{half.x, half.y, half.z};
  const auto at = [&](int axis) { return halves[static_cast<std::size_t>(axis)]; };
  const auto unit = [](int axis, int sign) {
    std::array<float, 3> v{};
    v[static_cast<std::size_t>(axis)] = static_cast<float>(sign);
    return Vector3{v[0], v[1], v[2]};
  };

  // Every face is its flat middle, a rectangle `bevel` in from each edge; its
  // four corners carry the face's normal. They are found again by the face
  // (axis and side) and the side of the two other axes they lie on.
  Mesh mesh;
  std::map<std::array<int, 4>, std::uint32_t> corners;
  for (int axis = 0; axis < 3; ++axis) {
    // The other two axes follow in cyclic order, for axis 1 (y) first z and then x. The signs in
    // the key of `corners` stand in this order, and `nearest` must build its keys the same way.
    const int first = (axis + 1) % 3;
    const int second = (axis + 2) % 3;
    for (const int side : {-1, 1}) {
      const Vector3 normal = unit(axis, side);
      for (const int s1 : {-1, 1}) {
        for (const int s2 : {-1, 1}) {
          std::array<float, 3> p{};
          p[static_cast<std::size_t>(axis)] = at(axis) * static_cast<float>(side);
          p[static_cast<std::size_t>(first)] = (at(first) - bevel) * static_cast<float>(s1);
          p[static_cast<std::size_t>(second)] = (at(second) - bevel) * static_cast<float>(s2);
          // The uv is the corner's place on the full side, from 0 to 1: with a half side of 1 and
          // a bevel of 0.25, s1 = 1 gives 0.5 + 0.5 * 0.75 = 0.875.
          corners[{axis, side, s1, s2}] =
              AddVertex(mesh, {p[0], p[1], p[2]}, normal,
                        {0.5f + 0.5f * p[static_cast<std::size_t>(first)] / at(first),
                         0.5f + 0.5f * p[static_cast<std::size_t>(second)] / at(second)});
        }
      }
      const auto c = [&](int s1, int s2) { return corners[{axis, side, s1, s2}]; };
      AddTriangle(mesh, c(-1, -1), c(1, -1), c(1, 1), normal);
      AddTriangle(mesh, c(-1, -1), c(1, 1), c(-1, 1), normal);
    }
  }
  // The corner of the face on `axis` nearest the box corner with these signs.
  const auto nearest = [&](int axis, const std::array<int, 3>& signs) {
    const auto sign = [&](int a) { return signs[static_cast<std::size_t>(a % 3)]; };
    // The map's [] would add a missing key with index 0 instead of failing, so this may be used
    // only after the loop above has made all six faces.
    return corners[{axis, sign(axis), sign(axis + 1), sign(axis + 2)}];
  };
  for (const int x : {-1, 1}) {
    for (const int y : {-1, 1}) {
      for (const int z : {-1, 1}) {
        const std::array<int, 3> signs{x, y, z};
        // One triangle closes each of the eight box corners, joining the nearest corner of the
        // three faces that meet there; its outward direction is the box's diagonal.
        AddTriangle(mesh, nearest(0, signs), nearest(1, signs), nearest(2, signs),
                    unit(0, x) + unit(1, y) + unit(2, z));
      }
    }
  }
  // Each edge's strip joins the two faces that meet there.
  for (int along = 0; along < 3; ++along) {
    // The edge runs along `along`, and the signs of the other two axes choose which of the four
    // parallel edges it is.
    const int a = (along + 1) % 3;
    const int b = (along + 2) % 3;
    for (const int sa : {-1, 1}) {
      for (const int sb : {-1, 1}) {
        std::array<int, 3> start{};
        start[static_cast<std::size_t>(a)] = sa;
        start[static_cast<std::size_t>(b)] = sb;
        start[static_cast<std::size_t>(along)] = -1;
        // Both ends keep the same two signs and differ only in the one along the edge.
        std::array<int, 3> end = start;
        end[static_cast<std::size_t>(along)] = 1;
        const Vector3 outward = unit(a, sa) + unit(b, sb);
        // The strip reuses vertices of both faces, so its normals turn from one face's to the
        // other's. The 12 strips of two triangles, with 12 face and 8 corner triangles, make 44.
        AddTriangle(mesh, nearest(a, start), nearest(a, end), nearest(b, end), outward);
        AddTriangle(mesh, nearest(a, start), nearest(b, end), nearest(b, start), outward);
      }
    }
  }
  return mesh;
}

// Seen from above with +z away, u runs to the right along x and v away along z.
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
  // A camera looks along its object's +z, so the front has to point the opposite way to face an
  // unturned one.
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
    // Ring 0 is the pole at +y and the last ring the one at -y, so v falls from 1 at the top to 0
    // at the bottom.
    const float polar =
        std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
    for (int segment = 0; segment <= segments; ++segment) {
      const float around = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) /
                           static_cast<float>(segments);
      // On a sphere about the origin the unit normal is also the direction of the point, so
      // scaling it by the radius gives the position.
      const Vector3 normal{std::sin(polar) * std::cos(around), std::cos(polar),
                           std::sin(polar) * std::sin(around)};
      AddVertex(mesh, normal * radius, normal,
                {static_cast<float>(segment) / static_cast<float>(segments),
                 1.0f - static_cast<float>(ring) / static_cast<float>(rings)});
    }
  }
  // One more than the segments, for the doubled seam; leaving out the extra one would shift every
  // row after the first.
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
      // In the last band c and d are the same pole, as a and b are in the first, and a triangle
      // using both would have no area. This leaves 2 * segments * (rings - 1) triangles, 528 for
      // the default 24 by 12.
      if (ring + 1 != static_cast<std::uint32_t>(rings)) AddTriangle(mesh, a, c, d, outward);
    }
  }
  return mesh;
}

Mesh Mesh::Geosphere(float radius, GeosphereBase base, int frequency) {
  radius = Positive(radius, "geosphere");
  frequency = Segments(frequency, 1, 64, "geosphere");
  std::vector<Vector3> corners;
  std::vector<std::array<std::size_t, 3>> faces;
  if (base == GeosphereBase::Octahedron) {
    // Corners need not lie at distance 1, nor faces be listed in a particular winding:
    // pointOnSphere normalises each point and AddTriangle turns each triangle outwards.
    corners = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    faces = {{2, 4, 0}, {2, 1, 4}, {2, 5, 1}, {2, 0, 5},
             {3, 0, 4}, {3, 4, 1}, {3, 1, 5}, {3, 5, 0}};
  } else {
    // The golden ratio, about 1.618, which makes the twenty faces below equilateral.
    const float g = (1.0f + std::sqrt(5.0f)) * 0.5f;
    corners = {{-1, g, 0},  {1, g, 0},  {-1, -g, 0}, {1, -g, 0}, {0, -1, g},  {0, 1, g},
               {0, -1, -g}, {0, 1, -g}, {g, 0, -1},  {g, 0, 1},  {-g, 0, -1}, {-g, 0, 1}};
    faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
             {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  }
  Mesh mesh;
  // A point on an edge two faces share is made once, and found again by where
  // it lies, so that the faces join without a crack.
  std::map<std::array<long, 3>, std::uint32_t> made;
  const auto pointOnSphere = [&](Vector3 onFace) {
    const Vector3 normal = onFace.Normalized();
    constexpr float kGrid = 1e5f;
    // Two faces may reach the same point with slightly different rounding. Snapping the normal to
    // steps of 0.00001 lets such results share a key, while even at frequency 64 neighbouring
    // corners lie far more than a step apart.
    const std::array<long, 3> key{std::lround(normal.x * kGrid), std::lround(normal.y * kGrid),
                                  std::lround(normal.z * kGrid)};
    if (const auto found = made.find(key); found != made.end()) return found->second;
    const float pi = std::numbers::pi_v<float>;
    // atan2 runs from -pi to pi and asin from -pi/2 to pi/2, so both parts land in 0 to 1; normal
    // (0, 0, 1) gives (0.75, 0.5). The clamp matters because rounding can leave y just above 1,
    // where asin yields NaN.
    const Vector2 uv{0.5f + std::atan2(normal.z, normal.x) / (2.0f * pi),
                     0.5f + std::asin(std::clamp(normal.y, -1.0f, 1.0f)) / pi};
    const std::uint32_t index = AddVertex(mesh, normal * radius, normal, uv);
    made.emplace(key, index);
    return index;
  };
  const float steps = static_cast<float>(frequency);
  for (const auto& face : faces) {
    const Vector3 a = corners[face[0]];
    const Vector3 toB = (corners[face[1]] - a) * (1.0f / steps);
    const Vector3 toC = (corners[face[2]] - a) * (1.0f / steps);
    // Walks i steps towards the second corner and j towards the third; i + j must not exceed the
    // frequency, or the point leaves the face.
    const auto point = [&](int i, int j) {
      return pointOnSphere(a + toB * static_cast<float>(i) + toC * static_cast<float>(j));
    };
    const auto add = [&](std::uint32_t p, std::uint32_t q, std::uint32_t r) {
      AddTriangle(mesh, p, q, r, mesh.normals[p] + mesh.normals[q] + mesh.normals[r]);
    };
    for (int i = 0; i < frequency; ++i) {
      for (int j = 0; i + j < frequency; ++j) {
        // Each step has one triangle pointing like the face and, except at the far edge, one
        // upside down between its neighbours: frequency 2 gives 3 + 1 = 4. C++ leaves open which
        // argument is evaluated first, so vertex numbers may differ between compilers, though the
        // shape does not.
        add(point(i, j), point(i + 1, j), point(i, j + 1));
        if (i + j + 1 < frequency) add(point(i + 1, j), point(i + 1, j + 1), point(i, j + 1));
      }
    }
  }
  return mesh;
}

}  // namespace engine
