#pragma once
// An offscreen framebuffer of renderbuffers: a colour buffer, a depth buffer if
// asked for, and any number of samples per pixel. It is remade when its size changes.

#include "engine/backend/gl/gl_functions.h"

namespace engine {

class Framebuffer {
 public:
  Framebuffer(const GlFunctions& gl, int samples, bool depth)
      : gl_(gl), samples_(samples), depth_(depth) {}
  ~Framebuffer() { Free(); }
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  // Makes the buffers width x height unless they are already. False, with one
  // log line per refused size, when the driver refuses them.
  bool Resize(int width, int height);

  [[nodiscard]] GLuint Id() const { return framebuffer_; }
  [[nodiscard]] bool IsMade() const { return framebuffer_ != 0; }
  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] int Samples() const { return samples_; }

 private:
  void Free();

  const GlFunctions& gl_;
  int samples_ = 0;
  bool depth_ = false;
  int width_ = 0;
  int height_ = 0;
  int refusedWidth_ = 0;
  int refusedHeight_ = 0;
  GLuint framebuffer_ = 0;
  GLuint colorBuffer_ = 0;
  GLuint depthBuffer_ = 0;
};

}  // namespace engine
