/*
 * Holds a renderer's choice between a material shared with others and a private copy that, once
 * made, wins until a shared material is set again.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  sharedMaterial_ = std::move(material);
  // Dropped even if the same material is set again, so references from OwnMaterial dangle after
  // this.
  ownMaterial_.reset();
}

Material& MeshRenderer::OwnMaterial() {
  if (!ownMaterial_) {
    if (sharedMaterial_) {
      ownMaterial_ = std::make_unique<Material>(*sharedMaterial_);
      ownMaterial_->SetName(sharedMaterial_->Name() + " (Instance)");
    } else {
      Log::Warning("The mesh renderer on '" + Owner().Name() +
                   "' has no material; its own material starts blank.");
      ownMaterial_ = std::make_unique<Material>();
    }
  }
  return *ownMaterial_;
}

const Material* MeshRenderer::DrawnMaterial() const {
  return ownMaterial_ ? ownMaterial_.get() : sharedMaterial_.get();
}

}  // namespace engine
