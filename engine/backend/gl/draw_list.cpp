/*
 * Turns a world's active mesh renderers and particles into ordered, instanced draws for one
 * camera. Build clears the lists, then Gather files each visible renderer under backdrop, opaque
 * or transparent and adds the shadows. Sorting puts items in drawing order, and Batch folds
 * neighbours that can share a draw into one. The batches of all four lists point into the one
 * instances_ array. PlanHandOver reads the finished backdrop and opaque batches, so it must follow
 * them; particles keep a separate list.
 */
#include "engine/backend/gl/draw_list.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/view_frustum.h"
#include "engine/scene/game_object.h"
#include "engine/scene/known_components.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Climbs to the root by recursion. The parent stands on the left so that the local placement
// applies first: a child at x = 1 under an unrotated parent at x = 10 with scale 2 lands at 12.
Matrix4 WorldMatrix(const Transform& transform) {
  const Matrix4 local =
      Matrix4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
  const Transform* parent = transform.Parent();
  return parent ? WorldMatrix(*parent) * local : local;
}

std::array<float, 4> ToArray(Color c) { return {c.r, c.g, c.b, c.a}; }

// The box round a mesh's bounds once placed by a model matrix.
void WorldBounds(const Matrix4& model, const GpuMesh& mesh, Vector3& low, Vector3& high) {
  // The three bits of the number pick the low or high end of each axis, so 5 (binary 101) takes
  // high x, low y, high z. All eight are needed because a rotation can make any corner the
  // outermost.
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 local{(corner & 1) ? mesh.boundsMax.x : mesh.boundsMin.x,
                        (corner & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                        (corner & 4) ? mesh.boundsMax.z : mesh.boundsMin.z};
    const Vector3 p = model.MultiplyPoint(local);
    if (corner == 0) {
      low = high = p;
      continue;
    }
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
}

// How big a mesh's bounding sphere is on screen, in pixels of radius.
struct ScreenSize {
  float pixelsPerUnit;  // at one unit of depth under perspective
  bool perspective;
  float nearest;  // depth: nothing nearer is drawn

  [[nodiscard]] float RadiusOf(const GpuMesh& mesh, const Matrix4& model, float depth) const {
    // The longest column is the largest axis scale, so the sphere still covers a mesh that is
    // stretched unevenly.
    const float largestScale = std::sqrt(
        std::max({SquaredColumn(model, 0), SquaredColumn(model, 1), SquaredColumn(model, 2)}));
    const float radius = (mesh.boundsMax - mesh.boundsMin).Length() * 0.5f * largestScale;
    // Depth is held at the near plane, or a mesh at or behind the eye would divide by zero or turn
    // negative. A radius of 2 at depth 10 with 500 pixels per unit gives 100.
    return radius * pixelsPerUnit / (perspective ? std::max(depth, nearest) : 1.0f);
  }
  static float SquaredColumn(const Matrix4& model, int column) {
    // Matrices are stored column by column, four floats each, which also puts the translation at
    // m[12] to m[14].
    const float* c = &model.m[4 * column];
    return c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
  }
};

bool SameBatch(const DrawBatch& a, const DrawBatch& b) {
  // Opacity may differ within a batch of other surfaces, as it is already multiplied into each
  // instance's colour.
  if (a.surface != b.surface || a.mesh != b.mesh || a.texture != b.texture) return false;
  // Grids take their lines from the material, so only one material's grids share a draw.
  return a.surface != Surface::GridLines || (a.material == b.material && a.opacity == b.opacity);
}

}  // namespace

Surface DrawList::SurfaceOf(const std::string& shaderName) {
  if (shaderName == "Lit" || shaderName == "Textured") return Surface::Lit;
  if (shaderName == "Unlit") return Surface::Unlit;
  if (shaderName == "Transparent") return Surface::Transparent;
  if (shaderName == "GridLines") return Surface::GridLines;
  // The insert succeeds only the first time, so an unknown name warns once and not on every frame.
  if (unknownShaders_.insert(shaderName).second) {
    Log::Warning("There is no shader '" + shaderName + "'; its surfaces are drawn lit.");
  }
  return Surface::Lit;
}

void DrawList::Build(World& world, const Camera& camera, int frameHeight, DrawResources& resources,
                     const GpuMesh* shadowMesh) {
  // Set before Gather runs, which adds no shadows while this is null.
  shadowMesh_ = shadowMesh;
  backdropItems_.clear();
  opaqueItems_.clear();
  shadowItems_.clear();
  transparentItems_.clear();
  instances_.clear();
  backdrop_.clear();
  opaque_.clear();
  shadows_.clear();
  transparent_.clear();
  objectCount_ = 0;
  handOverAfter_ = 0;

  Gather(world, camera, frameHeight, resources);

  // Items with equal keys must lie side by side, since Batch compares only neighbours. Depth plays
  // no part in this order.
  for (std::vector<Item>* items : {&backdropItems_, &opaqueItems_}) {
    std::sort(items->begin(), items->end(), [](const Item& a, const Item& b) {
      return std::tuple(a.key.surface, a.key.mesh, a.key.texture, a.key.material) <
             std::tuple(b.key.surface, b.key.mesh, b.key.texture, b.key.material);
    });
  }
  // Blending needs the farthest first. The stable sort keeps items of equal depth in the order
  // they were gathered.
  std::stable_sort(transparentItems_.begin(), transparentItems_.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });
  Batch(backdropItems_, instances_, backdrop_);
  Batch(opaqueItems_, instances_, opaque_);
  Batch(shadowItems_, instances_, shadows_);
  Batch(transparentItems_, instances_, transparent_);
  PlanHandOver();

  GatherParticles(world, camera);
}

void DrawList::Gather(World& world, const Camera& camera, int frameHeight,
                      DrawResources& resources) {
  const Vector3 eye = camera.GetTransform().Position();
  const Vector3 forward = camera.GetTransform().Forward();
  const Matrix4 projection = camera.ProjectionMatrix();
  const ViewFrustum frustum = ViewFrustum::Of(projection * camera.ViewMatrix());
  const ScreenSize screenSize{
      .pixelsPerUnit = projection.m[5] * 0.5f * static_cast<float>(frameHeight),
      .perspective = !camera.IsOrthographic(),
      .nearest = camera.NearClipPlane()};
  for (MeshRenderer* renderer : KnownComponents<MeshRenderer>::Active(world)) {
    const Material* material = renderer->DrawnMaterial();
    const std::shared_ptr<const Mesh>& mesh = renderer->GetMesh();
    if (!material || !mesh) continue;
    const GpuMesh* gpu = resources.MeshFor(mesh);
    if (!gpu) continue;
    const Matrix4 model = WorldMatrix(renderer->GetTransform());
    Vector3 low;
    Vector3 high;
    WorldBounds(model, *gpu, low, high);
    if (!mesh->coarser.empty()) {
      const float pixels =
          screenSize.RadiusOf(*gpu, model, Vector3::Dot((low + high) * 0.5f - eye, forward));
      if (const GpuMesh* standIn = resources.MeshFor(DetailFor(mesh, pixels))) gpu = standIn;
    }

    Item item;
    item.key.surface = SurfaceOf(material->ShaderName());
    item.key.mesh = gpu;
    item.key.texture = resources.TextureFor(material->GetTexture(Material::kBaseMap));
    item.instance.model = model.m;
    const bool grid = item.key.surface == Surface::GridLines;
    const bool transparent = item.key.surface == Surface::Transparent;
    // Every surface fades with its opacity; only see-through and grid surfaces
    // take the alpha of their colour as well. A grid without a fill colour is
    // only its lines.
    item.key.opacity = Clamp01(material->GetFloat(kOpacity, 1.0f));
    // Leaving here drops the shadow along with the object.
    if (item.key.opacity <= 0.0f) continue;  // faded out
    Color color = material->GetColor(Material::kBaseColor, grid ? Color::Clear() : Color::White());
    // A lit colour with alpha 0.5 at opacity 1 stays whole at 1; a transparent one with alpha 0.5
    // at opacity 0.5 ends at 0.25.
    color.a = (grid || transparent ? color.a : 1.0f) * item.key.opacity;
    // Whatever is whole hides all under it, a grid with an opaque fill its lines
    // and all: blending would change nothing, so it is drawn with the opaque surfaces.
    const bool seeThrough = transparent || color.a < 1.0f;
    item.instance.color = ToArray(color);
    const Vector3 center{model.m[12], model.m[13], model.m[14]};
    // Measured at the model's origin, not at the middle of its box.
    item.depth = Vector3::Dot(center - eye, forward);
    // Other surfaces leave the material unset, so that different materials can share a draw.
    if (grid) item.key.material = material;

    // Must stay ahead of the visibility test below, which skips the rest for an off-screen caster.
    if (const float strength = material->GetFloat(kCastsShadow); strength > 0.0f && shadowMesh_) {
      AddShadow(low, high, Clamp01(strength) * item.key.opacity, frustum);
    }
    if (!frustum.MaySee(low, high)) continue;
    ++objectCount_;
    if (seeThrough) {
      transparentItems_.push_back(item);
    } else {
      (gpu->indexCount <= 3 * kBackdropMostTriangles ? backdropItems_ : opaqueItems_)
          .push_back(item);
    }
  }
}

void DrawList::AddShadow(Vector3 low, Vector3 high, float strength, const ViewFrustum& frustum) {
  // Lies a hair above the object's lowest point, so it darkens what the object
  // stands on round its foot; the depth offset in the draw keeps it from flickering.
  const Vector3 center{(low.x + high.x) * 0.5f, low.y + 0.002f, (low.z + high.z) * 0.5f};
  const Vector3 size{(high.x - low.x) * kShadowSpread, 1.0f, (high.z - low.z) * kShadowSpread};
  // Wider than its caster, a shadow can show while the caster is off screen.
  if (!frustum.MaySee({center.x - size.x * 0.5f, center.y, center.z - size.z * 0.5f},
                      {center.x + size.x * 0.5f, center.y, center.z + size.z * 0.5f})) {
    return;
  }
  Item shadow;
  shadow.key.surface = Surface::Shadow;
  shadow.key.mesh = shadowMesh_;
  shadow.instance.model = (Matrix4::Translate(center) * Matrix4::Scale(size)).m;
  // Strength scales only the alpha, so a half-faded object casts a shadow half as dark.
  shadow.instance.color = {0.10f, 0.07f, 0.14f, kShadowDarkness * strength};
  shadowItems_.push_back(shadow);
}

// Only the last batch is compared, so the order of the items is kept: transparent items of kinds
// A, B, A make three draws. firstInstance counts from the start of the shared array, not of this
// list.
void DrawList::Batch(std::vector<Item>& items, std::vector<Instance>& instances,
                     std::vector<DrawBatch>& batches) {
  for (const Item& item : items) {
    if (batches.empty() || !SameBatch(batches.back(), item.key)) {
      DrawBatch batch = item.key;
      batch.firstInstance = instances.size();
      batch.instanceCount = 0;
      batches.push_back(batch);
    }
    instances.push_back(item.instance);
    ++batches.back().instanceCount;
  }
}

// Chooses after how many batches, backdrop first and then opaque, the hand-over comes: at the end
// of the backdrop or once a third of all triangles is queued, whichever is first. Without a
// backdrop, batches of 100, 500 and 600 triangles give 2, since 3 * 100 is below 1200 and 3 * 600
// is not.
void DrawList::PlanHandOver() {
  auto triangles = [](const DrawBatch& b) {
    return static_cast<std::size_t>(b.mesh->indexCount / 3) * b.instanceCount;
  };
  std::size_t total = 0;
  for (const auto* batches : {&backdrop_, &opaque_})
    for (const DrawBatch& batch : *batches) total += triangles(batch);
  const std::size_t count = backdrop_.size() + opaque_.size();
  std::size_t queued = 0;
  handOverAfter_ = 0;
  for (std::size_t i = 0; i < count; ++i) {
    queued += triangles(i < backdrop_.size() ? backdrop_[i] : opaque_[i - backdrop_.size()]);
    if (i + 1 == backdrop_.size() || 3 * queued >= total) {
      // Zero stands for no hand-over, used when no batch would be left after it.
      handOverAfter_ = i + 1 < count ? i + 1 : 0;
      return;
    }
  }
}

// Particles of all effects go into one list before sorting, so that overlapping effects blend in
// the right order, farthest first. The depth serves only the sort and is stripped at the end.
void DrawList::GatherParticles(World& world, const Camera& camera) {
  const Vector3 eye = camera.GetTransform().Position();
  const Vector3 forward = camera.GetTransform().Forward();
  particleDepths_.clear();
  for (ParticleEffect* effect : KnownComponents<ParticleEffect>::Active(world)) {
    for (const Particle& p : effect->Particles()) {
      if (p.size <= 0.0f || p.color.a <= 0.0f) continue;
      particleDepths_.push_back(
          {Vector3::Dot(p.position - eye, forward),
           {{p.position.x, p.position.y, p.position.z, p.size}, ToArray(p.color)}});
    }
  }
  std::stable_sort(particleDepths_.begin(), particleDepths_.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  particles_.clear();
  for (const auto& [depth, particle] : particleDepths_) particles_.push_back(particle);
}

}  // namespace engine
