#pragma once
// Triangle meshes as plain data, and the shapes the game's art is built from. The
// renderer uploads them as they are. A triangle (a, b, c) faces the way of
// cross(b - a, c - a); seen from that side it runs clockwise on screen, because
// the world's axes are left-handed (x right, y up, z forward).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Mesh;

// The solid a geodesic sphere is cut from: its faces are split into smaller
// triangles whose corners are pushed out onto the sphere.
enum class GeosphereBase { Octahedron, Icosahedron };

// A stand-in with fewer triangles, drawn while the mesh's bounding sphere (see
// Mesh::BoundingRadius) is smaller on screen than `belowRadiusPixels`, its radius
// in pixels: a model seen small draws fewer triangles and looks the same.
struct CoarserMesh {
  std::shared_ptr<const Mesh> mesh;
  float belowRadiusPixels = 0.0f;
};

struct Mesh {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;  // one per position, unit length
  std::vector<Vector2> uvs;      // one per position, 0 to 1
  // None (all white), or one per position that tints it, so that one mesh can
  // carry parts of several colours. A tint's alpha is multiplied in, but it
  // does not make the mesh see-through: that goes by its material.
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;  // three per triangle
  // None, or stand-ins from finer to coarser, their thresholds falling.
  std::vector<CoarserMesh> coarser;

  // Every attribute has one entry per position (colours may be left out), there
  // are whole triangles, and every index names a position.
  [[nodiscard]] bool IsValid() const;
  [[nodiscard]] std::size_t TriangleCount() const { return indices.size() / 3; }
  // Every triangle has one normal at all three corners (boxes and planes, not
  // spheres), so that light falls evenly over each face. For a valid mesh.
  [[nodiscard]] bool HasFlatFaces() const;
  // Half the diagonal of the box round the positions, about that box's centre:
  // the sphere a renderer sizes the mesh by on screen. 0 without positions.
  [[nodiscard]] float BoundingRadius() const;

  // Shapes centred on the origin. Sizes and radii that are negative are logged
  // and taken as their absolute value; segment counts are kept within what a
  // shape needs and what is sensible to draw, with a log line when they are not.

  // A box with sharp edges and one flat face per side.
  [[nodiscard]] static Mesh Box(Vector3 size = Vector3::One());
  // A box whose edges and corners are rounded with the given radius, each
  // rounding made of `segments` steps; the radius is at most half the smallest side.
  [[nodiscard]] static Mesh RoundedBox(Vector3 size, float radius, int segments = 4);
  // A rounded box's stand-in of 44 triangles: each edge cut off in one slanted
  // strip `bevel` deep, each corner in one triangle. The normals turn smoothly
  // across the strips, so it is lit as if rounded; from afar only its outline
  // tells the two apart. The bevel is at most half the smallest side.
  [[nodiscard]] static Mesh BevelledBox(Vector3 size, float bevel);
  // A flat rectangle in the x-z plane facing up (+y), e.g. the ground or a board.
  [[nodiscard]] static Mesh Plane(float width, float depth);
  // A flat rectangle in the x-y plane facing the viewer (-z), e.g. a sprite.
  [[nodiscard]] static Mesh Quad(float width, float height);
  // A sphere of `segments` slices around y and `rings` bands from pole to pole.
  [[nodiscard]] static Mesh Sphere(float radius, int segments = 24, int rings = 12);
  // A sphere of evenly spread triangles: each face of `base` split into
  // frequency x frequency triangles (an octahedron gives 8 f^2 of them, an
  // icosahedron 20 f^2). It is as round as a sliced sphere of about twice as
  // many triangles, which crowds its triangles at the poles. Its uvs are the
  // longitude and latitude of each corner and are not doubled along a seam: for
  // plain-coloured parts, not for wrapping a picture round.
  [[nodiscard]] static Mesh Geosphere(float radius, GeosphereBase base, int frequency);
};

// What to draw for `mesh` when its bounding sphere's radius on screen is
// `radiusPixels`: the coarsest stand-in whose threshold lies above that size, or
// the mesh itself when none does.
[[nodiscard]] const std::shared_ptr<const Mesh>& DetailFor(const std::shared_ptr<const Mesh>& mesh,
                                                           float radiusPixels);

}  // namespace engine
