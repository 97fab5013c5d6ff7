#pragma once
// One linked GL program and the places of the uniforms the renderer sets. The
// places are looked up once at link time, so a draw never asks the driver for a
// uniform by name.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/backend/gl/gl_functions.h"

namespace engine {

enum class Uniform {
  ViewProjection,
  LightDirection,
  LightColor,
  AmbientColor,
  BaseMap,
  GridSize,
  LineColor,
  LineWidth,
  CameraRight,
  CameraUp,
  Count
};

class ShaderProgram {
 public:
  // The sources are shader bodies; the version line and then `defines` are put
  // in front of both here. On a compile or link error: null, and an error line
  // with the driver's log.
  [[nodiscard]] static std::unique_ptr<ShaderProgram> Build(const GlFunctions& gl,
                                                            std::string_view name,
                                                            std::string_view vertexBody,
                                                            std::string_view fragmentBody,
                                                            std::string_view defines = {});
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  [[nodiscard]] GLuint Id() const { return id_; }
  [[nodiscard]] const std::string& Name() const { return name_; }
  // -1 when the program has no such uniform (GL ignores sets to -1).
  [[nodiscard]] GLint Location(Uniform uniform) const {
    return locations_[static_cast<std::size_t>(uniform)];
  }

 private:
  ShaderProgram(const GlFunctions& gl, GLuint id, std::string name);

  const GlFunctions& gl_;
  GLuint id_ = 0;
  std::string name_;
  std::array<GLint, static_cast<std::size_t>(Uniform::Count)> locations_{};
};

}  // namespace engine
