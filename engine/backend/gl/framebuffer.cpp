/*
 * Makes, remakes and frees the GL objects of an offscreen frame. Resize keeps a set that already
 * fits; otherwise it frees the old one and builds a new one. It remembers the latest refused size,
 * so asking for that size again on each frame neither retries nor logs.
 */
#include "engine/backend/gl/framebuffer.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

// GL ignores the name 0 when deleting, so this also works before anything is made or without a
// depth buffer.
void Framebuffer::Free() {
  gl_.DeleteFramebuffers(1, &framebuffer_);
  gl_.DeleteRenderbuffers(1, &colorBuffer_);
  gl_.DeleteRenderbuffers(1, &depthBuffer_);
  framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
  width_ = height_ = 0;
}

bool Framebuffer::Resize(int width, int height) {
  if (IsMade() && width == width_ && height == height_) return true;
  if (width == refusedWidth_ && height == refusedHeight_) return false;
  Free();
  auto make = [&](GLenum format) {
    GLuint buffer = 0;
    gl_.GenRenderbuffers(1, &buffer);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, buffer);
    // With 0 samples this gives plain single-sampled storage.
    gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, format, width, height);
    return buffer;
  };
  colorBuffer_ = make(GL_RGBA8);
  if (depth_) depthBuffer_ = make(GL_DEPTH_COMPONENT24);
  gl_.GenFramebuffers(1, &framebuffer_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  if (depth_)
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  const bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The window's framebuffer ends up bound, so callers bind their target after Resize.
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log::Error("The driver refuses a " + std::to_string(width) + "x" + std::to_string(height) +
               " framebuffer with " + std::to_string(samples_) + " samples.");
    Free();
    refusedWidth_ = width;
    refusedHeight_ = height;
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

}  // namespace engine
