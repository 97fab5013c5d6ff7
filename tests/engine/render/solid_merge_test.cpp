/*
 * Checks the merging of several placed, coloured meshes into one, where triangles buried inside
 * another part are dropped. The parts are balls, so each placed part is an ellipsoid with a known
 * equation, and the tests measure merged vertices and normals against that instead of against
 * stored results. Colours serve twice: they are checked themselves, and they tell which part a
 * merged triangle came from.
 */
#include "engine/render/solid_merge.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::MergeSolids;
using engine::Mesh;
using engine::Quaternion;
using engine::SolidPart;
using engine::Vector3;

// Radius 0.5 makes the ball one unit across, so a part's scale is also its full size on each axis,
// as EllipsoidValue assumes.
std::shared_ptr<const Mesh> Ball() {
  return std::make_shared<const Mesh>(Mesh::Sphere(0.5f, 12, 7));
}

bool Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
  return Vector3::Distance(a, b) < tolerance;
}

// Whether p lies inside the ellipsoid a ball part fills (radii half its scale).
float EllipsoidValue(const SolidPart& part, Vector3 p) {
  // Undoes the placement in reverse order, moving first and then turning, and divides by the
  // radii. The result is the squared distance in units of the radius: 1 on the surface, less
  // inside. For a ball of scale 1, a point 0.25 from the centre gives 0.5 * 0.5 = 0.25.
  const Vector3 local = part.rotation.Inverse() * (p - part.position);
  const Vector3 unit{local.x / (part.scale.x * 0.5f), local.y / (part.scale.y * 0.5f),
                     local.z / (part.scale.z * 0.5f)};
  return Vector3::Dot(unit, unit);
}

TEST(SolidMergeTest, APartKeepsItsPlacementAndColourAndItsNormalsStayOnTheSurface) {
  const auto ball = Ball();
  const SolidPart part{.mesh = ball,
                       .position = {1, 2, 3},
                       .rotation = Quaternion::Euler(30, 40, 50),
                       .scale = {0.5f, 2.0f, 1.0f},
                       .color = {0.9f, 0.2f, 0.1f, 1}};
  const Mesh merged = MergeSolids({part});
  ASSERT_TRUE(merged.IsValid());
  EXPECT_EQ(merged.TriangleCount(), ball->TriangleCount());
  ASSERT_EQ(merged.colors.size(), merged.positions.size());
  for (std::size_t i = 0; i < merged.positions.size(); ++i) {
    const Vector3 p = merged.positions[i];
    EXPECT_NEAR(EllipsoidValue(part, p), 1.0f, 1e-3f) << i;
    // An ellipsoid's normal runs along the gradient of its equation.
    const Vector3 local = part.rotation.Inverse() * (p - part.position);
    // Each coordinate is divided by its squared scale. The true gradient differs only by a
    // constant factor, which normalizing removes. Scaling the ball's own normals like positions
    // would fail here, as the three scales differ.
    const Vector3 gradient = part.rotation * Vector3{local.x / (part.scale.x * part.scale.x),
                                                     local.y / (part.scale.y * part.scale.y),
                                                     local.z / (part.scale.z * part.scale.z)};
    EXPECT_TRUE(Near(merged.normals[i], gradient.Normalized(), 1e-3f)) << i;
    EXPECT_EQ(merged.colors[i], part.color) << i;
  }
}

TEST(SolidMergeTest, TrianglesInsideAnotherPartAreLeftOutAndAllOthersKept) {
  const auto ball = Ball();
  const std::size_t whole = ball->TriangleCount();
  const Color red{1, 0, 0, 1};
  const Color blue{0, 0, 1, 1};
  struct Case {
    const char* what;
    Vector3 secondAt;
    float secondSize;
    std::size_t leastDropped;
    std::size_t mostDropped;
  };
  // Both balls have radius 0.5 at size 1, so centres one unit apart only touch. The inner ball has
  // radius 0.15 and reaches 0.1 + 0.15 = 0.25 from the origin, well within the first, so exactly
  // its own triangles must go.
  const Case cases[] = {
      {"apart", {3, 0, 0}, 1.0f, 0, 0},
      {"touching", {1, 0, 0}, 1.0f, 0, 0},
      {"overlapping", {0.5f, 0, 0}, 1.0f, 1, whole},
      {"one wholly inside the other", {0.1f, 0, 0}, 0.3f, whole, whole},
  };
  for (const Case& c : cases) {
    const std::vector<SolidPart> parts = {{.mesh = ball, .color = red},
                                          {.mesh = ball,
                                           .position = c.secondAt,
                                           .scale = Vector3::One() * c.secondSize,
                                           .color = blue}};
    const Mesh merged = MergeSolids(parts);
    ASSERT_TRUE(merged.IsValid()) << c.what;
    // Unsigned: if the merge ever added triangles, this would wrap to a huge number and fail the
    // upper bound.
    const std::size_t dropped = 2 * whole - merged.TriangleCount();
    EXPECT_GE(dropped, c.leastDropped) << c.what;
    EXPECT_LE(dropped, c.mostDropped) << c.what;
    // No kept triangle lies inside the other part, and every corner of one kept
    // keeps its part's colour.
    for (std::size_t t = 0; t < merged.indices.size(); t += 3) {
      const Color color = merged.colors[merged.indices[t]];
      // Works only while the two parts have different colours.
      const SolidPart& other = color == red ? parts[1] : parts[0];
      // All three corners must be inside, since a triangle that crosses the surface is rightly
      // kept. The limit of 0.9 instead of 1 gives leeway near the surface, where the flat
      // triangles lie slightly within the true ellipsoid.
      const bool inside = std::all_of(
          merged.indices.begin() + static_cast<std::ptrdiff_t>(t),
          merged.indices.begin() + static_cast<std::ptrdiff_t>(t + 3),
          [&](std::uint32_t v) { return EllipsoidValue(other, merged.positions[v]) < 0.9f; });
      EXPECT_FALSE(inside) << c.what << ": triangle " << t / 3;
      for (std::size_t k = 1; k < 3; ++k)
        EXPECT_EQ(merged.colors[merged.indices[t + k]], color) << c.what;
    }
  }
}

TEST(SolidMergeTest, AMeshsOwnColoursAreTintedByItsPart) {
  Mesh striped = Mesh::Sphere(0.5f, 6, 4);
  striped.colors.assign(striped.positions.size(), {0.5f, 1.0f, 1.0f, 1.0f});
  const Mesh merged =
      MergeSolids({{.mesh = std::make_shared<const Mesh>(striped), .color = {1, 0.5f, 1, 1}}});
  // Without this, an empty list would let the loop pass with nothing checked.
  ASSERT_FALSE(merged.colors.empty());
  // Channel by channel the product is 0.5 * 1, 1 * 0.5 and 1 * 1, values a float holds exactly, so
  // plain equality will do.
  for (const Color c : merged.colors) EXPECT_EQ(c, (Color{0.5f, 0.5f, 1.0f, 1.0f}));
}

}  // namespace
