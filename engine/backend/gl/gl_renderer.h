#pragma once
// Draws a world with OpenGL 3.3 core (within what OpenGL ES 3.0 also has): the
// layers in order, the 3-D scene first, into the window's back buffer. With
// samples per pixel the frame is drawn offscreen and resolved into the window.
// Knows nothing of windows: whoever owns the GL context makes it current, hands
// in the function lookup and swaps the buffers.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/png_file.h"
#include "engine/backend/gl/draw_layer.h"
#include "engine/backend/gl/framebuffer.h"
#include "engine/backend/gl/gl_functions.h"

namespace engine {

class SceneLayer;

class GlRenderer {
 public:
  // Samples per pixel for smooth edges when none are asked for: a software
  // renderer cannot afford them, graphics hardware hardly notices them.
  static constexpr int kAutomaticSamples = -1;
  static constexpr int kHardwareSamples = 4;

  // Null, after an error line, when a GL function is missing or a shader fails.
  [[nodiscard]] static std::unique_ptr<GlRenderer> Create(GlFunctions::Lookup lookup,
                                                          int samples = kAutomaticSamples);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Layers added here draw over the scene, in the order they were added.
  void AddLayer(std::unique_ptr<DrawLayer> layer);

  // Draws every layer into the window's back buffer, width x height pixels.
  void DrawFrame(World& world, int width, int height);
  // Only clears the window's back buffer: the baseline a frame is measured against.
  void DrawEmptyFrame(int width, int height);
  // Waits until the GPU has carried out every command given so far.
  void Finish() const { gl_.Finish(); }

  // Keeps a copy of every frame drawn from now on, so that the last one can be
  // read back after the window's buffers were swapped. It costs a copy of the
  // frame each time one is drawn, so it is off unless screenshots are wanted.
  void SetKeepFrames(bool keep);
  [[nodiscard]] bool KeepsFrames() const { return kept_ != nullptr; }
  // The last frame drawn while frames were kept, bottom row first and opaque;
  // nothing before one.
  [[nodiscard]] std::optional<RgbaImage> ReadLastFrame() const;

  [[nodiscard]] const DrawStats& LastStats() const { return stats_; }
  // The entry points, for layers made outside the renderer.
  [[nodiscard]] const GlFunctions& Functions() const { return gl_; }
  // The driver's renderer and version strings, for logs and bench reports.
  [[nodiscard]] const std::string& Description() const { return description_; }
  [[nodiscard]] int Samples() const { return multisampled_ ? multisampled_->Samples() : 0; }

 private:
  GlRenderer() = default;
  void Blit(GLuint from, GLuint to, int width, int height) const;

  // First, so that everything holding a reference to it goes before it.
  GlFunctions gl_;
  std::vector<std::unique_ptr<DrawLayer>> layers_;
  std::unique_ptr<Framebuffer> multisampled_;
  std::unique_ptr<Framebuffer> kept_;
  bool hasKeptFrame_ = false;
  DrawStats stats_;
  std::string description_;
};

}  // namespace engine
