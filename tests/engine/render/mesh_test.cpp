#include "engine/render/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "tests/engine/render/render_test_support.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

// One row of the table. The extent is compared with the span of the vertices, and offSurface must
// come out near zero at each vertex, so both have to match the arguments given in make.
struct Shape {
  const char* what;
  std::function<Mesh()> make;
  Vector3 extent;  // the size of the box the mesh fills
  bool closed;     // a solid whose triangles all face away from its centre
  std::function<float(Vector3)> offSurface;  // how far a position is from where it should lie
  bool flatFaces;                            // every triangle has one normal at all its corners
};

// Clamps p into the box shrunk by the radius; a surface point lies exactly one radius from that
// core. With half height 0.15 and radius 0.1 the core reaches 0.05, so the top point (0, 0.15, 0)
// gives |0.1 - 0.1| = 0. The radius must not exceed the smallest half size, or std::clamp would
// get its bounds the wrong way round.
float OffRoundedBox(Vector3 p, Vector3 half, float radius) {
  const Vector3 inner = half - Vector3{radius, radius, radius};
  const Vector3 core{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                     std::clamp(p.z, -inner.z, inner.z)};
  return std::fabs(Vector3::Distance(p, core) - radius);
}

const Shape kShapes[] = {
    {"box",
     [] {
       return Mesh::Box({2, 1, 3});
     },
     {2, 1, 3},
     true,
     [](Vector3 p) {
       // The distance to the nearest of the six face planes. It does not notice a point beyond the
       // box's edges, which is left to the extent check.
       return std::min({std::fabs(std::fabs(p.x) - 1.0f), std::fabs(std::fabs(p.y) - 0.5f),
                        std::fabs(std::fabs(p.z) - 1.5f)});
     },
     true},
    {"rounded box",
     [] {
       return Mesh::RoundedBox({1.75f, 0.3f, 1.75f}, 0.1f, 3);
     },
     {1.75f, 0.3f, 1.75f},
     true,
     [](Vector3 p) {
       return OffRoundedBox(p, {0.875f, 0.15f, 0.875f}, 0.1f);
     },
     false},
    {"rounded box as round as it goes",
     [] {
       // The radius is half the side, so the core shrinks to a point and the surface is a plain
       // sphere of radius 0.5.
       return Mesh::RoundedBox({1, 1, 1}, 0.5f, 4);
     },
     {1, 1, 1},
     true,
     [](Vector3 p) { return std::fabs(p.Length() - 0.5f); },
     false},
    {"sphere",
     [] { return Mesh::Sphere(0.5f, 16, 8); },
     {1, 1, 1},
     true,
     [](Vector3 p) { return std::fabs(p.Length() - 0.5f); },
     false},
    {"bevelled box",
     [] {
       return Mesh::BevelledBox({1, 0.5f, 2}, 0.2f);
     },
     {1, 0.5f, 2},
     true,
     [](Vector3 p) {
       // Measured against the uncut box: bevelling moves corners along the faces, so each vertex
       // still lies on one of the original planes.
       return std::min({std::fabs(std::fabs(p.x) - 0.5f), std::fabs(std::fabs(p.y) - 0.25f),
                        std::fabs(std::fabs(p.z) - 1.0f)});
     },
     false},
    {"geosphere from an octahedron",
     [] { return Mesh::Geosphere(0.5f, engine::GeosphereBase::Octahedron, 3); },
     {1, 1, 1},
     true,
     [](Vector3 p) { return std::fabs(p.Length() - 0.5f); },
     false},
    {"geosphere from an icosahedron",
     // Its edges' middles lie on the axes once each face is split in two.
     [] { return Mesh::Geosphere(0.5f, engine::GeosphereBase::Icosahedron, 2); },
     {1, 1, 1},
     true,
     [](Vector3 p) { return std::fabs(p.Length() - 0.5f); },
     false},
    {"plane",
     [] { return Mesh::Plane(4, 2); },
     {4, 0, 2},
     false,
     [](Vector3 p) { return std::fabs(p.y); },
     true},
    {"quad",
     [] { return Mesh::Quad(1, 2); },
     {1, 2, 0},
     false,
     [](Vector3 p) { return std::fabs(p.z); },
     true},
};

// Each edge of a closed surface, told by where its ends lie, is run once in
// each direction by the two triangles on either side of it.
bool EveryEdgeIsMetOnceEachWay(const Mesh& mesh) {
  using Point = std::array<long, 3>;
  // Corners with different normals or uvs are separate vertices at one place. Rounding to steps of
  // 0.0001 gives them the same key, so that edges match by position and not by index.
  const auto at = [&](std::uint32_t i) {
    const Vector3 p = mesh.positions[i];
    return Point{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
  };
  std::map<std::pair<Point, Point>, int> runs;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    for (std::size_t k = 0; k < 3; ++k) {
      // The modulo closes the triangle: for k = 2 the edge runs from the third corner back to the
      // first.
      ++runs[{at(mesh.indices[i + k]), at(mesh.indices[i + (k + 1) % 3])}];
    }
  }
  // A crack leaves an edge with no partner running back; a doubled or flipped triangle makes some
  // direction count two.
  return std::all_of(runs.begin(), runs.end(), [&](const auto& run) {
    const auto back = runs.find({run.first.second, run.first.first});
    return run.second == 1 && back != runs.end() && back->second == 1;
  });
}

TEST(MeshTest, EveryShapeIsWellFormedFillsItsSizeAndFacesOutward) {
  for (const Shape& shape : kShapes) {
    const Mesh mesh = shape.make();
    ASSERT_TRUE(mesh.IsValid()) << shape.what;
    ASSERT_GT(mesh.TriangleCount(), 0u) << shape.what;
    EXPECT_EQ(mesh.HasFlatFaces(), shape.flatFaces) << shape.what;

    // Starts inside out, so the first vertex sets both ends on each axis.
    Vector3 low{1e9f, 1e9f, 1e9f};
    Vector3 high = low * -1.0f;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
      const Vector3 p = mesh.positions[i];
      low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
      EXPECT_NEAR(mesh.normals[i].Length(), 1.0f, 1e-4f) << shape.what;
      EXPECT_LT(shape.offSurface(p), 1e-4f) << shape.what << " vertex " << i;
      const Vector2 uv = mesh.uvs[i];
      EXPECT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f) << shape.what;
    }
    render_tests::ExpectNear(high - low, shape.extent, 1e-4f);

    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
      const std::uint32_t a = mesh.indices[3 * t], b = mesh.indices[3 * t + 1],
                          c = mesh.indices[3 * t + 2];
      const Vector3 pa = mesh.positions[a], pb = mesh.positions[b], pc = mesh.positions[c];
      // The cross product points to the side the winding faces, and its length is twice the area.
      // A triangle without area has no direction, so it must be ruled out before the dot products
      // below.
      const Vector3 facing = Vector3::Cross(pb - pa, pc - pa);
      ASSERT_GT(facing.Length(), 1e-9f) << shape.what << ": triangle " << t << " has no area";
      // The sum of the corner normals stands for the triangle's direction even where the normals
      // are smooth and differ from corner to corner.
      const Vector3 smooth = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
      EXPECT_GT(Vector3::Dot(facing, smooth), 0.0f)
          << shape.what << ": triangle " << t << " is wound against its normals";
      if (shape.closed) {
        // The corner sum points from the origin towards the triangle's middle, so this works
        // because the closed shapes are centred there.
        EXPECT_GT(Vector3::Dot(facing, pa + pb + pc), 0.0f)
            << shape.what << ": triangle " << t << " faces inward";
      }
    }
    if (shape.closed) {
      EXPECT_TRUE(EveryEdgeIsMetOnceEachWay(mesh)) << shape.what << " has a crack or a fold";
    }
  }
}

TEST(MeshTest, AGeosphereHasItsBasesFacesSplitByTheFrequency) {
  using engine::GeosphereBase;
  // Splitting by frequency f gives f squared triangles per base face: 8 * 9 = 72 for an octahedron
  // at 3. With shared corners, a closed surface of this kind has half as many positions as
  // triangles plus two: 72 / 2 + 2 = 38.
  const struct {
    GeosphereBase base;
    int frequency;
    std::size_t triangles;
    std::size_t positions;  // shared where faces meet
  } cases[] = {
      {GeosphereBase::Octahedron, 1, 8, 6},    {GeosphereBase::Octahedron, 2, 32, 18},
      {GeosphereBase::Octahedron, 3, 72, 38},  {GeosphereBase::Icosahedron, 1, 20, 12},
      {GeosphereBase::Icosahedron, 2, 80, 42},
  };
  for (const auto& c : cases) {
    const Mesh mesh = Mesh::Geosphere(1.0f, c.base, c.frequency);
    EXPECT_EQ(mesh.TriangleCount(), c.triangles) << c.frequency;
    EXPECT_EQ(mesh.positions.size(), c.positions) << c.frequency;
  }
  // Six faces of two triangles, twelve edge strips of two and eight corner triangles: 12 + 24 + 8
  // = 44.
  EXPECT_EQ(Mesh::BevelledBox({1, 1, 1}, 0.2f).TriangleCount(), 44u);
}

class MeshOnScreenTest : public render_tests::RenderTest {};

// The backend culls by this: the front of a triangle must run clockwise on screen.
TEST_F(MeshOnScreenTest, TheFrontOfATriangleRunsClockwiseOnScreen) {
  const engine::Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
  const Mesh quad = Mesh::Quad(1, 1);
  for (std::size_t t = 0; t < quad.TriangleCount(); ++t) {
    Vector3 s[3];
    for (int k = 0; k < 3; ++k)
      s[k] = camera.WorldToScreenPoint(quad.positions[quad.indices[3 * t + k]]);
    // Twice the triangle's area, with a sign: negative means clockwise where y grows upward.
    const float signedArea =
        (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    EXPECT_LT(signedArea, 0.0f) << "triangle " << t;
  }
}

TEST(MeshTest, SizesAndSegmentCountsOutOfRangeAreLoggedAndMended) {
  testing_support::LogCapture log;
  const Mesh box = Mesh::Box({-2, 1, 1});
  float widest = 0.0f;
  for (const Vector3 p : box.positions) widest = std::max(widest, p.x);
  EXPECT_NEAR(widest, 1.0f, 1e-6f) << "a width of -2 is taken as 2";
  const Mesh sphere = Mesh::Sphere(1.0f, 1, 100000);
  EXPECT_TRUE(sphere.IsValid());
  EXPECT_EQ(sphere.positions.size(), (3u + 1u) * (256u + 1u))
      << "3 segments at least, 256 rings at most";
  const Mesh rounded = Mesh::RoundedBox({1, 2, 3}, 5.0f, 0);
  EXPECT_TRUE(rounded.IsValid());
  // One warning for each bad argument: the box's width, the sphere's segments and rings, and the
  // rounded box's radius and segments.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 5u);
  EXPECT_TRUE(log.Contains("radius"));
}

// The renderer reads a colour for every position a mesh has colours for.
TEST(MeshTest, ColoursAreNoneOrOnePerPosition) {
  const Mesh box = Mesh::Box();
  // One colour short is the case that matters, since reading a colour for the last position would
  // then run off the end.
  for (const std::size_t count : {std::size_t{0}, box.positions.size() - 1, box.positions.size()}) {
    Mesh tinted = box;
    tinted.colors.assign(count, engine::Color::White());
    EXPECT_EQ(tinted.IsValid(), count == 0 || count == box.positions.size()) << count;
  }
}

// A mesh seen small draws its coarsest stand-in still above its size on screen;
// one without stand-ins draws itself at any size.
TEST(MeshTest, TheSizeOnScreenPicksTheCoarsestStandInAboveIt) {
  auto fine = std::make_shared<Mesh>(Mesh::Sphere(0.5f, 24, 12));
  const auto middle = std::make_shared<const Mesh>(Mesh::Sphere(0.5f, 12, 6));
  const auto coarse = std::make_shared<const Mesh>(Mesh::Sphere(0.5f, 6, 4));
  fine->coarser = {{.mesh = middle, .belowRadiusPixels = 40.0f},
                   {.mesh = coarse, .belowRadiusPixels = 10.0f}};
  const std::shared_ptr<const Mesh> withStandIns = fine;
  const auto alone = std::make_shared<const Mesh>(Mesh::Sphere(0.5f, 24, 12));

  // The limits are exclusive: at exactly 40 pixels the full mesh is still drawn, at 39.9 the
  // middle one. Shared pointers compare by address, so a mesh of equal shape would not pass.
  const struct {
    float pixels;
    std::shared_ptr<const Mesh> drawn;
  } cases[] = {{500.0f, withStandIns}, {40.0f, withStandIns}, {39.9f, middle},
               {10.0f, middle},        {9.9f, coarse},        {0.0f, coarse}};
  for (const auto& c : cases) {
    EXPECT_EQ(engine::DetailFor(withStandIns, c.pixels), c.drawn) << c.pixels;
    EXPECT_EQ(engine::DetailFor(alone, c.pixels), alone) << c.pixels;
  }
}

TEST(MeshTest, TheBoundingRadiusReachesTheFarthestCornerOfTheBoxRoundIt) {
  // The half sizes are 1, 2 and 2, and the square root of 1 + 4 + 4 is 3.
  EXPECT_FLOAT_EQ(Mesh::Box({2, 4, 4}).BoundingRadius(), 3.0f);
  Mesh offCentre = Mesh::Box({2, 2, 2});
  for (Vector3& p : offCentre.positions) p = p + Vector3{5, 0, 0};
  // The radius is taken about the middle of the mesh's own box, so moving every vertex by 5 leaves
  // it at the half diagonal of a cube of side 2.
  EXPECT_FLOAT_EQ(offCentre.BoundingRadius(), std::sqrt(3.0f));
  EXPECT_EQ(Mesh{}.BoundingRadius(), 0.0f);
}

}  // namespace
