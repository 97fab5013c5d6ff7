/*
 * Draws the world's 3-D scene each frame through instanced GL calls. Create builds the shader
 * programs and the fixed buffers once; Draw then has the draw list turn the world into batches,
 * uploads their instances in one go and draws backdrop, opaque, shadow, transparent and particle
 * work in that order. The list fetches meshes and textures through the layer itself, which it is
 * handed as its DrawResources. The program and texture last bound are remembered to skip repeated
 * binds, and that memory is valid only within one Draw.
 */
#include "engine/backend/gl/scene_layer.h"

#include <cmath>

#include "engine/backend/gl/shader_sources.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/lighting_settings.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

constexpr Color kDefaultLineColor{0.22f, 0.16f, 0.12f, 0.85f};
constexpr float kDefaultLineWidth = 0.04f;  // in cells

// With a buffer bound, glVertexAttribPointer reads its pointer argument as a byte offset into that
// buffer.
const void* ByteOffset(std::size_t offset) { return reinterpret_cast<const void*>(offset); }

}  // namespace

// The function table is held by reference and used again in the destructor, so it must outlive the
// layer.
SceneLayer::SceneLayer(const GlFunctions& gl)
    : gl_(gl),
      meshes_(gl),
      textures_(gl),
      shadowPlane_(std::make_shared<const Mesh>(Mesh::Plane(1.0f, 1.0f))) {}

std::unique_ptr<SceneLayer> SceneLayer::Create(const GlFunctions& gl) {
  std::unique_ptr<SceneLayer> layer(new SceneLayer(gl));
  using namespace shaders;
  // Both stages get the lighting code: flat-faced meshes call Lit per vertex, the others per
  // pixel.
  const std::string meshVertex = std::string(kLighting) + std::string(kMeshVertex);
  const std::string litFragment = std::string(kLighting) + std::string(kLitFragment);
  layer->lit_ = ShaderProgram::Build(gl, "Lit", meshVertex, litFragment);
  layer->litTextured_ = ShaderProgram::Build(gl, "Textured", meshVertex, litFragment, kTextured);
  layer->litFlat_ = ShaderProgram::Build(gl, "Lit flat", meshVertex, kUnlitFragment, kFlatFaces);
  layer->litFlatTextured_ =
      ShaderProgram::Build(gl, "Textured flat", meshVertex, kUnlitFragment, kFlatFacesTextured);
  layer->unlit_ = ShaderProgram::Build(gl, "Unlit", meshVertex, kUnlitFragment);
  layer->unlitTextured_ =
      ShaderProgram::Build(gl, "Unlit textured", meshVertex, kUnlitFragment, kTextured);
  layer->grid_ = ShaderProgram::Build(gl, "GridLines", meshVertex, kGridLinesFragment, kTextured);
  layer->shadow_ = ShaderProgram::Build(gl, "Shadow", meshVertex, kShadowFragment, kTextured);
  layer->particle_ = ShaderProgram::Build(gl, "Particles", kParticleVertex, kParticleFragment);
  for (const auto* program : {&layer->lit_, &layer->litTextured_, &layer->litFlat_,
                              &layer->litFlatTextured_, &layer->unlit_, &layer->unlitTextured_,
                              &layer->grid_, &layer->shadow_, &layer->particle_}) {
    // Leaving here destroys the half-built layer; its buffer names are still 0, which the GL
    // delete calls ignore.
    if (!*program) return nullptr;
  }

  gl.GenBuffers(1, &layer->instanceBuffer_);
  // Particles: a quad's four corners as a strip, and a buffer of per-particle values.
  const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
  gl.GenVertexArrays(1, &layer->particleArray_);
  gl.GenBuffers(1, &layer->particleCorners_);
  gl.GenBuffers(1, &layer->particleBuffer_);
  gl.BindVertexArray(layer->particleArray_);
  gl.BindBuffer(GL_ARRAY_BUFFER, layer->particleCorners_);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), ByteOffset(0));
  // An attribute keeps the buffer bound when its pointer is set, so this bind must come after the
  // corner pointer and before the two per-particle ones.
  gl.BindBuffer(GL_ARRAY_BUFFER, layer->particleBuffer_);
  constexpr GLsizei kStride = sizeof(ParticleInstance);
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride, ByteOffset(0));
  // A divisor of 1 advances the value once per instance, so all four corners of a quad read the
  // same particle.
  gl.VertexAttribDivisor(1, 1);
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, ByteOffset(4 * sizeof(float)));
  gl.VertexAttribDivisor(2, 1);
  gl.BindVertexArray(0);
  return layer;
}

SceneLayer::~SceneLayer() {
  gl_.DeleteBuffers(1, &instanceBuffer_);
  gl_.DeleteBuffers(1, &particleCorners_);
  gl_.DeleteBuffers(1, &particleBuffer_);
  gl_.DeleteVertexArrays(1, &particleArray_);
}

void SceneLayer::Draw(World& world, int /*width*/, int height, DrawStats& stats) {
  const Camera* camera = Camera::Main(world);
  const Color background = camera ? camera->BackgroundColor() : kNoCameraColor;
  gl_.ClearColor(background.r, background.g, background.b, 1.0f);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) {
    // Warns once per run of frames without a camera; finding one again rearms the warning.
    if (!warnedNoCamera_) {
      Log::Warning("No enabled camera is tagged MainCamera; the scene is not drawn.");
      warnedNoCamera_ = true;
    }
    return;
  }
  warnedNoCamera_ = false;

  // Building may upload textures and so change GL bindings, which is why it comes before the
  // remembered state is reset and the instance buffer is bound.
  list_.Build(world, *camera, height, *this, meshes_.Get(shadowPlane_));
  stats.objects += list_.ObjectCount();
  const Transform& eye = camera->GetTransform();
  viewProjection_ = (camera->ProjectionMatrix() * camera->ViewMatrix()).m;
  cameraRight_ = eye.Right();
  cameraUp_ = eye.Up();
  ambient_ = LightingSettings::Of(world).ambientColor;
  // Uniform values stay in a program across frames, so clearing this set is what makes UseProgram
  // send the new camera and light.
  programsSet_.clear();
  drawsOfMesh_.clear();
  currentProgram_ = nullptr;
  currentTexture_ = 0;

  const std::vector<Instance>& instances = list_.Instances();
  gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);

  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_BACK);
  // Meshes are wound clockwise seen from the front (the world's axes are left-handed).
  gl_.FrontFace(GL_CW);
  gl_.Disable(GL_BLEND);
  // Counted across both lists, so the flush happens at most once a frame; a hand-over count of 0
  // never matches, as the first batch counts 1.
  std::size_t drawn = 0;
  for (const auto* batches : {&list_.BackdropBatches(), &list_.OpaqueBatches()}) {
    for (const DrawBatch& batch : *batches) {
      DrawOneBatch(batch, stats);
      // Under llvmpipe nothing is filled until a flush: the threads filling the
      // pixels handed over here work while this one still sets up the rest.
      if (++drawn == list_.HandOverAfter()) gl_.Flush();
    }
  }

  gl_.Enable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where the colour factors would give 0.75.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are still hidden by opaque ones but write no depth, so they cannot cut holes
  // in each other.
  gl_.DepthMask(GL_FALSE);
  gl_.Enable(GL_POLYGON_OFFSET_FILL);
  // Negative offsets pull shadows towards the viewer in depth, so they win over the ground they
  // lie on instead of flickering against it.
  gl_.PolygonOffset(-1.0f, -4.0f);
  DrawBatches(list_.ShadowBatches(), stats);
  gl_.Disable(GL_POLYGON_OFFSET_FILL);
  DrawBatches(list_.TransparentBatches(), stats);
  DrawParticles(stats);

  // glClear obeys the depth mask: left off, the next frame would keep this frame's depth.
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
  gl_.BindVertexArray(0);
  // Comes after the last draw because the batches point at meshes owned by the cache.
  meshes_.Collect();
}

void SceneLayer::UseProgram(const ShaderProgram& program) {
  if (currentProgram_ == &program) return;
  gl_.UseProgram(program.Id());
  currentProgram_ = &program;
  if (!programsSet_.insert(&program).second) return;
  // GL_FALSE hands the matrix over as it is, so its 16 floats must be stored column by column.
  gl_.UniformMatrix4fv(program.Location(Uniform::ViewProjection), 1, GL_FALSE,
                       viewProjection_.data());
  // The shader normalizes the surface normal but not this vector, so it must have unit length
  // here.
  const Vector3 light = LightingSettings::kKeyLightDirection.Normalized();
  const Color key = LightingSettings::kKeyLightColor;
  gl_.Uniform3f(program.Location(Uniform::LightDirection), light.x, light.y, light.z);
  gl_.Uniform3f(program.Location(Uniform::LightColor), key.r, key.g, key.b);
  gl_.Uniform3f(program.Location(Uniform::AmbientColor), ambient_.r, ambient_.g, ambient_.b);
  gl_.Uniform3f(program.Location(Uniform::CameraRight), cameraRight_.x, cameraRight_.y,
                cameraRight_.z);
  gl_.Uniform3f(program.Location(Uniform::CameraUp), cameraUp_.x, cameraUp_.y, cameraUp_.z);
}

// Needs the grid program bound, since glUniform writes to the current program. It runs for every
// grid batch because all grids share that program's values.
void SceneLayer::SetGridUniforms(const DrawBatch& batch) {
  const Material& material = *batch.material;
  const Vector4 size = material.GetVector(DrawList::kGridSize, {1, 1, 0, 0});
  const float columns = std::round(size.x);
  const float rows = std::round(size.y);
  // One bad side resets both: 8 x 0.4 rounds to 8 x 0 and is drawn as 1 x 1. NaN fails the
  // comparisons too.
  const bool valid = columns >= 1.0f && rows >= 1.0f;
  // Warnings are remembered by name for the layer's life, so materials sharing a name share one
  // warning.
  if (!valid && warnedGrids_.insert(material.Name()).second) {
    Log::Warning("Grid material '" + material.Name() + "' has a grid size of " +
                 std::to_string(size.x) + " x " + std::to_string(size.y) +
                 "; it is drawn as one cell.");
  }
  Color line = material.GetColor(DrawList::kLineColor, kDefaultLineColor);
  line.a *= batch.opacity;
  gl_.Uniform2f(grid_->Location(Uniform::GridSize), valid ? columns : 1.0f, valid ? rows : 1.0f);
  gl_.Uniform4f(grid_->Location(Uniform::LineColor), line.r, line.g, line.b, line.a);
  // Negative widths become 0, which still shows a hairline, as the shader smooths lines over a
  // pixel.
  gl_.Uniform1f(grid_->Location(Uniform::LineWidth),
                std::fmax(0.0f, material.GetFloat(DrawList::kLineWidth, kDefaultLineWidth)));
}

void SceneLayer::DrawBatches(const std::vector<DrawBatch>& batches, DrawStats& stats) {
  for (const DrawBatch& batch : batches) DrawOneBatch(batch, stats);
}

void SceneLayer::DrawOneBatch(const DrawBatch& batch, DrawStats& stats) {
  const bool textured = batch.texture != 0;
  switch (batch.surface) {
    case Surface::Lit:
    // Transparent surfaces use the lit programs; only the blend and depth state set by Draw sets
    // them apart.
    case Surface::Transparent:
      if (batch.mesh->flatFaces) {
        UseProgram(textured ? *litFlatTextured_ : *litFlat_);
      } else {
        UseProgram(textured ? *litTextured_ : *lit_);
      }
      break;
    case Surface::Unlit:
      UseProgram(textured ? *unlitTextured_ : *unlit_);
      break;
    case Surface::Shadow:
      UseProgram(*shadow_);
      break;
    case Surface::GridLines:
      UseProgram(*grid_);
      SetGridUniforms(batch);
      break;
  }
  // An untextured batch leaves the old texture bound, so the remembered name stays right for the
  // next textured one.
  if (textured && batch.texture != currentTexture_) {
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, batch.texture);
    currentTexture_ = batch.texture;
  }
  // The batch's place in the shared buffer is passed as a byte offset, since GL 3.3 and ES 3.0
  // draws take no first instance: a batch starting at instance 3 reads from 3 * sizeof(Instance).
  // The draw count goes in before it is raised, so a mesh's first draw is 0.
  meshes_.BindForDraw(*batch.mesh, drawsOfMesh_[batch.mesh]++, instanceBuffer_,
                      static_cast<GLintptr>(batch.firstInstance * sizeof(Instance)));
  gl_.DrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instanceCount));
  ++stats.drawCalls;
}

void SceneLayer::DrawParticles(DrawStats& stats) {
  const std::vector<ParticleInstance>& particles = list_.Particles();
  if (particles.empty()) return;
  UseProgram(*particle_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  gl_.BufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(particles.size() * sizeof(ParticleInstance)),
                 particles.data(), GL_STREAM_DRAW);
  // The corner strip runs counter-clockwise as the camera sees it, while front faces are clockwise
  // here, so culling would drop every particle.
  gl_.Disable(GL_CULL_FACE);
  gl_.BindVertexArray(particleArray_);
  gl_.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
  gl_.Enable(GL_CULL_FACE);
  ++stats.drawCalls;
}

}  // namespace engine
