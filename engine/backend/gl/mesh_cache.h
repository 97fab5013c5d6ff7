#pragma once
// GL buffers for the meshes the scene draws, uploaded on first use and kept while
// the mesh lives. A mesh is named by its address, and the cache holds it weakly,
// so a mesh freed and another made at the same address is never mixed up with it.
// Meshes are taken to be unchanged once drawn: a new shape is a new Mesh.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backend/gl/gl_functions.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

struct GpuMesh {
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  Vector3 boundsMin;
  Vector3 boundsMax;
  // Every triangle has one normal at all three corners, so its light is the same
  // all over it.
  bool flatFaces = false;

  // A vertex array of the mesh and where its instance attributes point (nowhere
  // before they are set).
  struct InstancedArray {
    GLuint vertexArray = 0;
    GLuint instanceBuffer = 0;
    GLintptr instanceOffset = -1;
  };
  // One for each draw of the mesh in a frame: the first draw uses the first, and
  // so on. From frame to frame a scene mostly lays its instances out the same,
  // and a software driver spends more on pointing attributes anew than on the
  // draw itself (llvmpipe may even fetch a vertex program anew), so each draw
  // keeps pointers of its own that seldom need setting.
  mutable std::vector<InstancedArray> arrays;
};

class MeshCache {
 public:
  // Per-instance attribute places: the model matrix by columns, then a colour.
  static constexpr GLuint kModelAttribute = 3;
  static constexpr GLuint kColorAttribute = 7;
  // Per vertex, after position (0), normal (1) and uv (2): the mesh's own tint.
  static constexpr GLuint kVertexColorAttribute = 8;
  static constexpr GLsizei kInstanceStride = 20 * sizeof(float);

  explicit MeshCache(const GlFunctions& gl) : gl_(gl) {}
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The buffers of a mesh, uploaded now if need be; null for a mesh that is not
  // valid, which is logged once.
  [[nodiscard]] const GpuMesh* Get(const std::shared_ptr<const Mesh>& mesh);
  // Binds the vertex array of the mesh's draw number `draw` in this frame (0 for
  // its first), made if need be, with its instance attributes pointing at
  // `offset` bytes into `buffer`.
  void BindForDraw(const GpuMesh& mesh, std::size_t draw, GLuint buffer, GLintptr offset) const;
  // Frees the buffers of meshes that have died.
  void Collect();
  [[nodiscard]] std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    GpuMesh gpu;
    bool valid = false;
  };

  [[nodiscard]] Entry Upload(const std::shared_ptr<const Mesh>& mesh) const;
  [[nodiscard]] GpuMesh::InstancedArray MakeArray(const GpuMesh& mesh) const;
  void Free(Entry& entry) const;

  const GlFunctions& gl_;
  std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine
