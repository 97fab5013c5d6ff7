#pragma once
// What one frame of the 3-D scene draws, worked out before any GL call: every
// active mesh renderer as an instance (model matrix and colour), grouped into
// batches that one instanced draw each can show, a soft shadow under every object
// whose material asks for one, and the particles of every effect.
//
// Opaque batches are sorted by look and mesh so that alike objects share a draw.
// Those of meshes with few triangles (planes, boxes) are the backdrop, drawn
// first: they are quick to set up and are often large, like the ground and the
// board. The list also says where to hand the frame over to the driver early, so
// that a renderer can fill the first pixels while the rest is still being set up.
// See-through batches are drawn after the opaque ones, farthest first, and only
// neighbours in that order share a draw, so blending stays right. A mesh with
// coarser stand-ins is drawn as the one its size on screen picks.

#include <array>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/backend/gl/gl_functions.h"
#include "engine/backend/gl/mesh_cache.h"
#include "engine/core/matrix4.h"

namespace engine {

class Camera;
class Material;
class ViewFrustum;
class World;

// How a material's shader name is drawn. "Textured" is lit like "Lit"; any lit or
// unlit surface with a "_BaseMap" that loads is drawn with it. Shadow is the soft disc
// the list lays under objects; no material names it.
enum class Surface { Lit, Unlit, Transparent, GridLines, Shadow };

struct Instance {
  std::array<float, 16> model;
  std::array<float, 4> color;
};
static_assert(sizeof(Instance) == MeshCache::kInstanceStride);

struct DrawBatch {
  Surface surface = Surface::Lit;
  const GpuMesh* mesh = nullptr;
  GLuint texture = 0;  // 0: none
  // The material the batch's own uniforms come from (grid size and lines), and its
  // opacity; only grid batches use them.
  const Material* material = nullptr;
  float opacity = 1.0f;
  std::size_t firstInstance = 0;
  std::size_t instanceCount = 0;
};

struct ParticleInstance {
  std::array<float, 4> centerSize;  // x, y, z, size
  std::array<float, 4> color;
};

// Where the list gets GL objects from: the renderer's caches, or a fake in tests.
class DrawResources {
 public:
  virtual ~DrawResources() = default;
  // Null for a mesh that cannot be drawn.
  [[nodiscard]] virtual const GpuMesh* MeshFor(const std::shared_ptr<const Mesh>& mesh) = 0;
  // 0 for no key and for a key that does not load.
  [[nodiscard]] virtual GLuint TextureFor(const std::string& key) = 0;
};

class DrawList {
 public:
  // How dark a shadow is when "_CastsShadow" is 1; smaller values give lighter ones.
  static constexpr float kShadowDarkness = 0.42f;
  // How far a shadow reaches past the object's footprint, as a share of it.
  static constexpr float kShadowSpread = 1.6f;
  // Opaque meshes of this many triangles or fewer belong to the backdrop: a box has 12.
  static constexpr int kBackdropMostTriangles = 12;

  static constexpr std::string_view kCastsShadow = "_CastsShadow";
  static constexpr std::string_view kOpacity = "_Opacity";
  static constexpr std::string_view kGridSize = "_GridSize";
  static constexpr std::string_view kLineColor = "_LineColor";
  static constexpr std::string_view kLineWidth = "_LineWidth";

  // Rebuilds the list for the world seen from the camera into a frame
  // `frameHeight` pixels high, which sizes objects on screen to pick their
  // meshes' stand-ins (Mesh::coarser). shadowMesh is the unit plane shadows are
  // drawn on.
  void Build(World& world, const Camera& camera, int frameHeight, DrawResources& resources,
             const GpuMesh* shadowMesh);

  [[nodiscard]] const std::vector<Instance>& Instances() const { return instances_; }
  [[nodiscard]] const std::vector<DrawBatch>& BackdropBatches() const { return backdrop_; }
  // The opaque batches that are not the backdrop.
  [[nodiscard]] const std::vector<DrawBatch>& OpaqueBatches() const { return opaque_; }
  // After how many opaque batches, the backdrop's first, the frame is handed
  // over: once the backdrop or a third of the opaque triangles are, whichever
  // comes first. 0 when nothing would follow.
  [[nodiscard]] std::size_t HandOverAfter() const { return handOverAfter_; }
  [[nodiscard]] const std::vector<DrawBatch>& ShadowBatches() const { return shadows_; }
  [[nodiscard]] const std::vector<DrawBatch>& TransparentBatches() const { return transparent_; }
  [[nodiscard]] const std::vector<ParticleInstance>& Particles() const { return particles_; }
  // Mesh renderers turned into instances this frame (shadows not counted, nor
  // objects wholly off screen, which are left out).
  [[nodiscard]] std::size_t ObjectCount() const { return objectCount_; }

  // The surface a shader name draws as; unknown names draw lit and are logged once.
  [[nodiscard]] Surface SurfaceOf(const std::string& shaderName);

 private:
  struct Item {
    DrawBatch key;
    Instance instance;
    float depth = 0.0f;  // along the camera's forward axis
  };

  void Gather(World& world, const Camera& camera, int frameHeight, DrawResources& resources);
  void AddShadow(Vector3 low, Vector3 high, float strength, const ViewFrustum& frustum);
  void GatherParticles(World& world, const Camera& camera);
  static void Batch(std::vector<Item>& items, std::vector<Instance>& instances,
                    std::vector<DrawBatch>& batches);
  void PlanHandOver();

  std::vector<Item> backdropItems_;
  std::vector<Item> opaqueItems_;
  std::vector<Item> shadowItems_;
  std::vector<Item> transparentItems_;
  std::vector<Instance> instances_;
  std::vector<DrawBatch> backdrop_;
  std::vector<DrawBatch> opaque_;
  std::vector<DrawBatch> shadows_;
  std::vector<DrawBatch> transparent_;
  std::vector<ParticleInstance> particles_;
  std::vector<std::pair<float, ParticleInstance>> particleDepths_;
  std::size_t objectCount_ = 0;
  std::size_t handOverAfter_ = 0;
  const GpuMesh* shadowMesh_ = nullptr;
  std::unordered_set<std::string> unknownShaders_;
};

}  // namespace engine
