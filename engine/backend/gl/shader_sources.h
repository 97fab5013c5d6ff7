#pragma once
// The GLSL bodies of the renderer's programs. They are written for both GLSL 3.30
// core and GLSL ES 3.00: explicit attribute places, in/out, texture(), one output.
//
// Mesh programs take per-vertex position (0), normal (1), uv (2) and tint (8), and
// per instance the model matrix by columns (3 to 6) and a colour (7), so that every
// object drawn with one mesh and one look is a single instanced draw. Built with
// TEXTURED they sample "_BaseMap"; without, they pass no uvs on at all, which
// spares a software renderer a varying per triangle. The colour is the instance's
// times the tint, which a mesh keeps the same over each triangle (a merged model
// tints each part's triangles alike), so it is passed on flat, which spares
// interpolating it at every pixel.
//
// Built with FLAT_FACES the vertex program lights the colour itself, for meshes
// whose every triangle has one normal at all three corners (boxes, planes): the
// light is then the same over the whole face, and lighting it once per corner
// gives what lighting every pixel would, at the cost of an unlit surface. Their
// fragment program is the unlit one.

#include <string_view>

namespace engine::shaders {

inline constexpr std::string_view kTextured = "#define TEXTURED\n";
inline constexpr std::string_view kFlatFaces = "#define FLAT_FACES\n";
inline constexpr std::string_view kFlatFacesTextured = "#define FLAT_FACES\n#define TEXTURED\n";

// The key light, a soft one that wraps round the sides so that the sides of
// pieces stay readable, plus the scene's ambient colour. Put in front of a body;
// precisions are spelt out, so that the uniforms agree when both stages use them.
inline constexpr std::string_view kLighting = R"(
uniform mediump vec3 uLightDirection;
uniform mediump vec3 uLightColor;
uniform mediump vec3 uAmbientColor;

mediump vec3 Lit(mediump vec3 rgb, mediump vec3 normal) {
  mediump float diffuse = clamp(dot(normalize(normal), uLightDirection) * 0.65 + 0.35, 0.0, 1.0);
  return rgb * (uAmbientColor + uLightColor * diffuse);
}
)";

inline constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aTint;

uniform mat4 uViewProjection;

out vec3 vNormal;
flat out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif

void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  // For a translate-rotate-scale matrix the inverse transpose is the matrix with
  // each column divided by its squared length: no inverse() per vertex.
  mat3 linear = mat3(model);
  vec3 squared = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]),
                      dot(linear[2], linear[2]));
  vNormal = linear * (aNormal / max(squared, vec3(1e-12)));
  vec4 color = aColor * aTint;
#ifdef FLAT_FACES
  vColor = vec4(Lit(color.rgb, vNormal), color.a);
#else
  vColor = color;
#endif
#ifdef TEXTURED
  vUv = aUv;
#endif
  gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// Lit surfaces, lit at every pixel: curved ones, whose normal turns across a face.
inline constexpr std::string_view kLitFragment = R"(
precision mediump float;
in vec3 vNormal;
flat in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uBaseMap;
#endif

layout(location = 0) out vec4 fragColor;

void main() {
  vec4 base = vColor;
#ifdef TEXTURED
  base *= texture(uBaseMap, vUv);
#endif
  fragColor = vec4(Lit(base.rgb, vNormal), base.a);
}
)";

inline constexpr std::string_view kUnlitFragment = R"(
precision mediump float;
in vec3 vNormal;
flat in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uBaseMap;
#endif

layout(location = 0) out vec4 fragColor;

void main() {
  fragColor = vColor;
#ifdef TEXTURED
  fragColor *= texture(uBaseMap, vUv);
#endif
}
)";

// Grids and shadows work from uvs, so their vertex program is the TEXTURED one.
//
// A board of W x H cells on a plane: the cells filled with the base colour, thin
// lines between them and a wider, soft frame round the edge. Widths are in cells
// and are smoothed over one screen pixel, so lines do not flicker when far away.
inline constexpr std::string_view kGridLinesFragment = R"(
precision highp float;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;

uniform vec2 uGridSize;
uniform vec4 uLineColor;
uniform float uLineWidth;

layout(location = 0) out vec4 fragColor;

void main() {
  vec2 cell = vUv * uGridSize;
  vec2 pixel = fwidth(cell);
  vec2 toLine = abs(fract(cell + 0.5) - 0.5);
  vec2 halfWidth = vec2(uLineWidth * 0.5);
  vec2 lines = 1.0 - smoothstep(halfWidth, halfWidth + pixel, toLine);
  float line = max(lines.x, lines.y);
  vec2 toEdge = min(cell, uGridSize - cell);
  float edge = min(toEdge.x, toEdge.y);
  float frame = 1.0 - smoothstep(uLineWidth, uLineWidth * 2.5 + max(pixel.x, pixel.y), edge);
  // The lines laid over the fill, so a grid with a clear fill is lines alone.
  float lineAlpha = max(line, frame) * uLineColor.a;
  float alpha = lineAlpha + vColor.a * (1.0 - lineAlpha);
  vec3 rgb = uLineColor.rgb * lineAlpha + vColor.rgb * vColor.a * (1.0 - lineAlpha);
  fragColor = vec4(rgb / max(alpha, 1e-5), alpha);
}
)";

// A soft dark disc on the plane mesh, laid under an object that casts a shadow.
// Its dark middle is hidden under the object; the falloff shows round its foot.
inline constexpr std::string_view kShadowFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;

layout(location = 0) out vec4 fragColor;

void main() {
  float r = length(vUv * 2.0 - 1.0);
  float shade = 1.0 - smoothstep(0.55, 1.0, r);
  fragColor = vec4(vColor.rgb, vColor.a * shade);
}
)";

// Particles: a quad corner (0) per vertex; per instance the centre and size (1)
// and the colour (2). The quad is turned to face the camera.
inline constexpr std::string_view kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec2 vCorner;
flat out vec4 vColor;

void main() {
  vec3 offset = (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (aCenterSize.w * 0.5);
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aCenterSize.xyz + offset, 1.0);
}
)";

inline constexpr std::string_view kParticleFragment = R"(
precision mediump float;
in vec2 vCorner;
flat in vec4 vColor;

layout(location = 0) out vec4 fragColor;

void main() {
  float r2 = dot(vCorner, vCorner);
  float soft = clamp(1.0 - r2, 0.0, 1.0);
  fragColor = vec4(vColor.rgb, vColor.a * soft * soft);
}
)";

// The interface: quads already in device coordinates, a premultiplied colour at
// each corner, times the texture. Pictures are stored premultiplied; a coverage
// atlas (glyphs) is uploaded as (c, c, c, c), white premultiplied, so both kinds
// share this program and only a texture change breaks a batch.
inline constexpr std::string_view kInterfaceVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;

void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr std::string_view kInterfaceFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uBaseMap;

layout(location = 0) out vec4 fragColor;

void main() {
  fragColor = texture(uBaseMap, vUv) * vColor;
}
)";

}  // namespace engine::shaders
