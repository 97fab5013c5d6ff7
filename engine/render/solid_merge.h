#pragma once
// Closed convex solids (spheres, boxes) placed and tinted as one mesh, for a model
// whose parts move together: one mesh draws them all in one go. A triangle whose
// corners all lie inside another of the solids can never be seen, since that
// solid's surface hides it, and is left out; on models of overlapping blobs that is
// a good share of the triangles.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

struct SolidPart {
  std::shared_ptr<const Mesh> mesh;  // closed and convex
  Vector3 position{};
  Quaternion rotation{};
  Vector3 scale = Vector3::One();  // above 0 on every axis
  Color color{};
};

// The parts as one mesh in the parts' common space, each part's triangles tinted
// with its colour (times the mesh's own colours, if it has any).
[[nodiscard]] Mesh MergeSolids(const std::vector<SolidPart>& parts);

}  // namespace engine
