#pragma once
// Draws a mesh on its object with a material. The material is usually shared by
// many renderers (every tile of a board); a renderer that needs its own look, such
// as a cell turning red, asks for its own material, a copy made on first use that
// it alone changes. The renderer draws the own copy once there is one.

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class MeshRenderer final : public Component {
 public:
  [[nodiscard]] const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

  [[nodiscard]] const std::shared_ptr<Material>& SharedMaterial() const { return sharedMaterial_; }
  // Replaces the shared material and drops this renderer's own copy, so that what
  // is drawn is the material just given.
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // This renderer's own material: made from the shared one on first use (or blank,
  // with a warning, when there is none) and changed by no one else.
  [[nodiscard]] Material& OwnMaterial();
  [[nodiscard]] bool HasOwnMaterial() const { return ownMaterial_ != nullptr; }

  // What the renderer draws with: the own copy if there is one, else the shared
  // material; null when there is neither.
  [[nodiscard]] const Material* DrawnMaterial() const;

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<Material> sharedMaterial_;
  std::unique_ptr<Material> ownMaterial_;
};

}  // namespace engine
