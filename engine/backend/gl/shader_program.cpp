/*
 * Compiles a vertex and a fragment body with the same defines, links them, and wraps the result in
 * an object that owns the GL program and knows its uniform places. Each failure is logged, frees
 * what was made so far and ends in null, so a ShaderProgram that exists has linked.
 */
#include "engine/backend/gl/shader_program.h"

#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Desktop GL 3.3 core. The bodies use only what GLSL ES 3.00 has, so the browser
// build (WebGL2) swaps this line for "#version 300 es" and default precisions.
#ifdef __EMSCRIPTEN__
constexpr std::string_view kVersionLine =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr std::string_view kVersionLine = "#version 330 core\n";
#endif

// Indexed by the Uniform enum, so the order must match it. An enumerator added without a name here
// would leave a null at the end of the table.
constexpr std::array<const char*, static_cast<std::size_t>(Uniform::Count)> kUniformNames = {
    "uViewProjection", "uLightDirection", "uLightColor", "uAmbientColor", "uBaseMap",
    "uGridSize",       "uLineColor",      "uLineWidth",  "uCameraRight",  "uCameraUp",
};

std::string InfoLog(const GlFunctions& gl, GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    gl.GetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    gl.GetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // GL counts the closing zero, so a length of 1 is an empty log.
  if (length <= 1) return "(no log)";
  std::vector<char> text(static_cast<std::size_t>(length));
  if (program) {
    gl.GetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    gl.GetShaderInfoLog(object, length, nullptr, text.data());
  }
  return std::string(text.data());
}

// Returns 0 on failure, which GL never gives to a real shader. The version line must come first,
// and the defines before the body whose #ifdef lines test them.
GLuint Compile(const GlFunctions& gl, GLenum stage, std::string_view name, std::string_view defines,
               std::string_view body) {
  const GLuint shader = gl.CreateShader(stage);
  // An empty view may hold no pointer at all, which the driver would refuse.
  const char* parts[] = {kVersionLine.data(), defines.empty() ? "" : defines.data(), body.data()};
  // Lengths are passed because a string_view need not end in a zero.
  const GLint lengths[] = {static_cast<GLint>(kVersionLine.size()),
                           static_cast<GLint>(defines.size()), static_cast<GLint>(body.size())};
  gl.ShaderSource(shader, 3, parts, lengths);
  gl.CompileShader(shader);
  GLint ok = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error("The " + std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               " shader of '" + std::string(name) +
               "' does not compile: " + InfoLog(gl, shader, false));
    gl.DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// Takes over the program, which must already be linked: uniform places do not exist before that.
ShaderProgram::ShaderProgram(const GlFunctions& gl, GLuint id, std::string name)
    : gl_(gl), id_(id), name_(std::move(name)) {
  for (std::size_t i = 0; i < kUniformNames.size(); ++i)
    locations_[i] = gl_.GetUniformLocation(id_, kUniformNames[i]);
}

ShaderProgram::~ShaderProgram() { gl_.DeleteProgram(id_); }

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const GlFunctions& gl, std::string_view name,
                                                    std::string_view vertexBody,
                                                    std::string_view fragmentBody,
                                                    std::string_view defines) {
  const GLuint vertex = Compile(gl, GL_VERTEX_SHADER, name, defines, vertexBody);
  // Not tried when the vertex stage failed, so a zero here stands for either failure.
  const GLuint fragment = vertex ? Compile(gl, GL_FRAGMENT_SHADER, name, defines, fragmentBody) : 0;
  if (!fragment) {
    if (vertex) gl.DeleteShader(vertex);
    return nullptr;
  }
  const GLuint program = gl.CreateProgram();
  gl.AttachShader(program, vertex);
  gl.AttachShader(program, fragment);
  gl.LinkProgram(program);
  // Attached shaders are freed with the program.
  gl.DeleteShader(vertex);
  gl.DeleteShader(fragment);
  GLint ok = GL_FALSE;
  gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log is read before the program is deleted, as it goes with it.
    Log::Error("The shader '" + std::string(name) +
               "' does not link: " + InfoLog(gl, program, true));
    gl.DeleteProgram(program);
    return nullptr;
  }
  // From here the object's destructor deletes the program.
  std::unique_ptr<ShaderProgram> built(new ShaderProgram(gl, program, std::string(name)));
  // Samplers never change unit; set them once.
  if (const GLint baseMap = built->Location(Uniform::BaseMap); baseMap >= 0) {
    // Uniform1i acts on the program in use, so this one is bound for the call. Build can thus
    // leave no program in use, and must not run while a caller relies on its own.
    gl.UseProgram(program);
    gl.Uniform1i(baseMap, 0);
    gl.UseProgram(0);
  }
  return built;
}

}  // namespace engine
