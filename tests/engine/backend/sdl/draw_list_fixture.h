#pragma once
// The draw list's test fixture: a world with a camera, stand-ins for the GL
// caches, and short ways to add renderers and build a frame's list. Needs no window.

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/gl/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

#include "tests/engine/render/render_test_support.h"

namespace draw_list_tests {

using engine::Color;
using engine::DrawBatch;
using engine::Material;
using engine::Surface;
using engine::Vector3;

// Stands in for the GL caches: every mesh gets its own entry with its bounds, and
// every texture key its own number.
class FakeResources final : public engine::DrawResources {
 public:
  const engine::GpuMesh* MeshFor(const std::shared_ptr<const engine::Mesh>& mesh) override {
    engine::GpuMesh& gpu = meshes_[mesh.get()];
    gpu.indexCount = static_cast<int>(mesh->indices.size());
    gpu.boundsMin = gpu.boundsMax = mesh->positions.front();
    for (const Vector3 p : mesh->positions) {
      gpu.boundsMin = {std::min(gpu.boundsMin.x, p.x), std::min(gpu.boundsMin.y, p.y),
                       std::min(gpu.boundsMin.z, p.z)};
      gpu.boundsMax = {std::max(gpu.boundsMax.x, p.x), std::max(gpu.boundsMax.y, p.y),
                       std::max(gpu.boundsMax.z, p.z)};
    }
    return &gpu;
  }
  GLuint TextureFor(const std::string& key) override {
    if (key.empty()) return 0;
    return textures_.emplace(key, static_cast<GLuint>(textures_.size() + 1)).first->second;
  }

 private:
  std::map<const engine::Mesh*, engine::GpuMesh> meshes_;
  std::map<std::string, GLuint> textures_;
};

class DrawListTest : public render_tests::RenderTest {
 protected:
  static constexpr int kFrameHeight = 720;

  DrawListTest() : camera_(MakeCamera({0, 10, -10}, {0, 0, 0})) {}

  engine::MeshRenderer& Add(std::shared_ptr<Material> material, Vector3 position,
                            std::shared_ptr<const engine::Mesh> mesh = nullptr) {
    engine::GameObject& object = world().CreateObject("thing");
    object.GetTransform().SetPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(mesh ? mesh : box_);
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
  }
  static std::shared_ptr<Material> Look(const std::string& shader, Color color = Color::White()) {
    auto material = std::make_shared<Material>(shader, shader);
    material->SetColor(Material::kBaseColor, color);
    return material;
  }
  const engine::DrawList& Build(int frameHeight = kFrameHeight) {
    list_.Build(world(), camera_, frameHeight, resources_, resources_.MeshFor(plane_));
    return list_;
  }
  // Leaves nothing to draw.
  void ClearOut() {
    for (engine::MeshRenderer* renderer : world().FindComponents<engine::MeshRenderer>())
      renderer->SetEnabled(false);
  }
  // The backdrop's batches, then the other opaque ones: the order they are drawn in.
  [[nodiscard]] std::vector<DrawBatch> AllOpaque() const {
    std::vector<DrawBatch> all = list_.BackdropBatches();
    all.insert(all.end(), list_.OpaqueBatches().begin(), list_.OpaqueBatches().end());
    return all;
  }
  [[nodiscard]] std::array<float, 4> ColorOf(const DrawBatch& batch, std::size_t i = 0) const {
    return list_.Instances()[batch.firstInstance + i].color;
  }

  engine::Camera& camera_;
  std::shared_ptr<const engine::Mesh> box_ =
      std::make_shared<const engine::Mesh>(engine::Mesh::Box());
  std::shared_ptr<const engine::Mesh> plane_ =
      std::make_shared<const engine::Mesh>(engine::Mesh::Plane(1, 1));
  FakeResources resources_;
  engine::DrawList list_;
};

}  // namespace draw_list_tests
