#pragma once
// The interface drawn over the 3-D scene: every canvas of the world as batched
// quads (see UiQuadList), one draw call per run of quads that share a texture,
// blended premultiplied (1, 1 - source alpha) without depth. Texts are set in
// the shipped Andika (assets/fonts), never a system font.

#include <cstddef>
#include <memory>

#include "engine/backend/gl/draw_layer.h"
#include "engine/backend/gl/gl_functions.h"
#include "engine/backend/gl/shader_program.h"
#include "engine/backend/gl/ui_quads.h"
#include "engine/backend/gl/ui_texture_cache.h"

namespace engine {

class UiLayer final : public DrawLayer {
 public:
  // Null, after an error line, when its program does not build.
  [[nodiscard]] static std::unique_ptr<UiLayer> Create(const GlFunctions& gl);
  ~UiLayer() override;
  UiLayer(const UiLayer&) = delete;
  UiLayer& operator=(const UiLayer&) = delete;

  void Draw(World& world, int width, int height, DrawStats& stats) override;

  // What the last frame drew: its quads and batches, and its draw calls.
  [[nodiscard]] const UiQuadList& LastQuads() const { return quads_; }
  [[nodiscard]] std::size_t LastDrawCalls() const { return quads_.Batches().size(); }
  [[nodiscard]] const UiTextureCache& Textures() const { return textures_; }

  static constexpr const char* kFontFile = kInterfaceFontFile;

 private:
  explicit UiLayer(const GlFunctions& gl);
  // Indices for this many quads, two triangles each.
  void ReserveIndices(std::size_t quads);

  // The font is read on the first frame that has a text to draw; a font that
  // cannot be read is told of once and texts are left out.
  void EnsureFont(const World& world);

  const GlFunctions& gl_;
  UiTextureCache textures_;
  TextLayouter layouter_;
  UiTextLayouts layouts_{layouter_};
  UiTextSetting text_;
  bool fontTried_ = false;
  UiQuadList quads_;
  std::unique_ptr<ShaderProgram> program_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  std::size_t indexedQuads_ = 0;
};

}  // namespace engine
