#pragma once
// The 3-D scene as a draw layer: clears the frame to the main camera's
// background, then draws opaque objects, the shadows under them, see-through
// objects and particles, lit by one soft key light and the scene's ambient colour.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/backend/gl/draw_layer.h"
#include "engine/backend/gl/draw_list.h"
#include "engine/backend/gl/mesh_cache.h"
#include "engine/backend/gl/shader_program.h"
#include "engine/backend/gl/texture_cache.h"
#include "engine/core/math.h"

namespace engine {

class SceneLayer final : public DrawLayer, private DrawResources {
 public:
  // What the frame shows where nothing is drawn while no camera is main.
  static constexpr Color kNoCameraColor{0.08f, 0.08f, 0.10f, 1.0f};

  // Null, after error lines, when a program does not build.
  [[nodiscard]] static std::unique_ptr<SceneLayer> Create(const GlFunctions& gl);
  ~SceneLayer() override;

  void Draw(World& world, int width, int height, DrawStats& stats) override;

 private:
  explicit SceneLayer(const GlFunctions& gl);

  [[nodiscard]] const GpuMesh* MeshFor(const std::shared_ptr<const Mesh>& mesh) override {
    return meshes_.Get(mesh);
  }
  [[nodiscard]] GLuint TextureFor(const std::string& key) override { return textures_.Get(key); }

  void DrawBatches(const std::vector<DrawBatch>& batches, DrawStats& stats);
  void DrawOneBatch(const DrawBatch& batch, DrawStats& stats);
  void DrawParticles(DrawStats& stats);
  void UseProgram(const ShaderProgram& program);
  void SetGridUniforms(const DrawBatch& batch);

  const GlFunctions& gl_;
  MeshCache meshes_;
  TextureCache textures_;
  DrawList list_;
  std::unique_ptr<ShaderProgram> lit_;
  std::unique_ptr<ShaderProgram> litTextured_;
  // Lit meshes whose faces are flat, lit per vertex (see shader_sources.h).
  std::unique_ptr<ShaderProgram> litFlat_;
  std::unique_ptr<ShaderProgram> litFlatTextured_;
  std::unique_ptr<ShaderProgram> unlit_;
  std::unique_ptr<ShaderProgram> unlitTextured_;
  std::unique_ptr<ShaderProgram> grid_;
  std::unique_ptr<ShaderProgram> shadow_;
  std::unique_ptr<ShaderProgram> particle_;
  std::shared_ptr<const Mesh> shadowPlane_;
  GLuint instanceBuffer_ = 0;
  GLuint particleArray_ = 0;
  GLuint particleCorners_ = 0;
  GLuint particleBuffer_ = 0;

  // Per frame: the camera and light values every program is given when first used.
  std::array<float, 16> viewProjection_{};
  Vector3 cameraRight_;
  Vector3 cameraUp_;
  Color ambient_;
  std::unordered_set<const ShaderProgram*> programsSet_;
  // How often each mesh has been drawn so far this frame.
  std::unordered_map<const GpuMesh*, std::size_t> drawsOfMesh_;
  const ShaderProgram* currentProgram_ = nullptr;
  GLuint currentTexture_ = 0;
  bool warnedNoCamera_ = false;
  std::unordered_set<std::string> warnedGrids_;
};

}  // namespace engine
