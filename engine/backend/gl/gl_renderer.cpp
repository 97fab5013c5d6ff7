/*
 * Sets up the GL renderer, draws its layers in order and keeps a copy of the frame when asked. A
 * frame goes into the multisampled framebuffer if there is one, is resolved into framebuffer 0,
 * the window's, and is copied from there into the kept one, which ReadLastFrame reads. Both extra
 * framebuffers get their storage from Resize in DrawFrame, not when they are constructed.
 */
#include "engine/backend/gl/gl_renderer.h"

#include <algorithm>

#include "engine/backend/gl/scene_layer.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::string GlString(const GlFunctions& gl, GLenum name) {
  const auto* text = reinterpret_cast<const char*>(gl.GetString(name));
  return text ? text : "?";
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(GlFunctions::Lookup lookup, int samples) {
  std::unique_ptr<GlRenderer> renderer(new GlRenderer());
  GlFunctions& gl = renderer->gl_;
  // This comes before any other GL call, since all of them go through the pointers loaded here.
  if (const std::string missing = gl.Load(lookup); !missing.empty()) {
    Log::Error("The OpenGL driver lacks " + missing + "; nothing can be drawn.");
    return nullptr;
  }
  const std::string name = GlString(gl, GL_RENDERER);
  renderer->description_ = name + ", OpenGL " + GlString(gl, GL_VERSION);
  const bool software = name.find("llvmpipe") != std::string::npos ||
                        name.find("softpipe") != std::string::npos ||
                        name.find("SwiftShader") != std::string::npos;
  if (samples == kAutomaticSamples) samples = software ? 0 : kHardwareSamples;
  GLint mostSamples = 0;
  gl.GetIntegerv(GL_MAX_SAMPLES, &mostSamples);
  // Asking for 16 where the driver allows 8 gives 8, and a negative count other than the automatic
  // one gives 0, which means drawing straight into the window.
  samples = std::clamp(samples, 0, static_cast<int>(mostSamples));
  if (samples > 0) renderer->multisampled_ = std::make_unique<Framebuffer>(gl, samples, true);

  std::unique_ptr<SceneLayer> scene = SceneLayer::Create(gl);
  if (!scene) return nullptr;
  renderer->layers_.push_back(std::move(scene));
  return renderer;
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::AddLayer(std::unique_ptr<DrawLayer> layer) { layers_.push_back(std::move(layer)); }

// Both rectangles are the same size, as GL requires when the source is multisampled, so nothing is
// scaled and GL_NEAREST loses nothing.
void GlRenderer::Blit(GLuint from, GLuint to, int width, int height) const {
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, from);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  gl_.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlRenderer::DrawFrame(World& world, int width, int height) {
  stats_ = {};
  // Without its multisampled frame (the driver refused the size) a frame is still
  // drawn, only with rougher edges.
  const GLuint target =
      multisampled_ && multisampled_->Resize(width, height) ? multisampled_->Id() : 0;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, target);
  gl_.Viewport(0, 0, width, height);
  for (const auto& layer : layers_) layer->Draw(world, width, height, stats_);
  if (target != 0) Blit(target, 0, width, height);
  // This has to follow the resolve, because only then does framebuffer 0 hold the finished
  // picture, and it has to precede the caller's buffer swap.
  if (kept_ && kept_->Resize(width, height)) {
    Blit(0, kept_->Id(), width, height);
    hasKeptFrame_ = true;
  }
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::DrawEmptyFrame(int width, int height) {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_.Viewport(0, 0, width, height);
  gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gl_.Clear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::SetKeepFrames(bool keep) {
  if (keep == KeepsFrames()) return;
  kept_ = keep ? std::make_unique<Framebuffer>(gl_, 0, false) : nullptr;
  // A new framebuffer holds no picture yet, so reading gives nothing until the next DrawFrame.
  hasKeptFrame_ = false;
}

std::optional<RgbaImage> GlRenderer::ReadLastFrame() const {
  if (!kept_ || !hasKeptFrame_) return std::nullopt;
  RgbaImage image;
  image.width = kept_->Width();
  image.height = kept_->Height();
  image.pixels.resize(static_cast<std::size_t>(image.width) *
                      static_cast<std::size_t>(image.height) * 4);
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, kept_->Id());
  // Rows follow one another without padding, matching the width x height x 4 bytes reserved above.
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // What the window shows is opaque, whatever see-through drawing left in alpha.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace engine
