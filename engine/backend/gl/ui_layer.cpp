/*
 * Draws the world's canvases over the current frame with one shader program and one vertex array.
 * Create builds the GL objects; each Draw then readies the textures, font and text layouts, has
 * quads_ collect the frame's quads, uploads their vertices and issues one indexed call per batch.
 * The index buffer repeats one pattern for every quad, so it is rewritten only when it must grow.
 */
#include "engine/backend/gl/ui_layer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/assets/asset_system.h"
#include "engine/backend/gl/shader_sources.h"
#include "engine/platform/paths.h"
#include "engine/scene/world.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text_widget.h"

namespace engine {
namespace {

const void* ByteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// text_ points at this object's own layouts_, so the layer must stay where it was built; Create
// hands it out by pointer.
UiLayer::UiLayer(const GlFunctions& gl) : gl_(gl), textures_(gl) { text_.layouts = &layouts_; }

void UiLayer::EnsureFont(const World& world) {
  if (fontTried_) return;
  std::vector<DrawItem> items;
  CollectDrawItems(world, items);
  const bool hasText = std::any_of(items.begin(), items.end(), [](const DrawItem& item) {
    return dynamic_cast<const TextWidget*>(item.graphic) != nullptr;
  });
  if (!hasText) return;
  // Set before the read, so a font that fails is not read again each frame.
  fontTried_ = true;
  // Font::FromFile logs its own error line when the file is missing or damaged.
  text_.font = Font::FromFile(Paths::AssetsPath() / kFontFile);
}

std::unique_ptr<UiLayer> UiLayer::Create(const GlFunctions& gl) {
  std::unique_ptr<UiLayer> layer(new UiLayer(gl));
  layer->program_ =
      ShaderProgram::Build(gl, "Interface", shaders::kInterfaceVertex, shaders::kInterfaceFragment);
  if (!layer->program_) return nullptr;
  gl.GenVertexArrays(1, &layer->vertexArray_);
  gl.GenBuffers(1, &layer->vertexBuffer_);
  gl.GenBuffers(1, &layer->indexBuffer_);
  gl.BindVertexArray(layer->vertexArray_);
  gl.BindBuffer(GL_ARRAY_BUFFER, layer->vertexBuffer_);
  constexpr GLsizei stride = sizeof(UiVertex);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(UiVertex, x)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(UiVertex, u)));
  gl.EnableVertexAttribArray(2);
  // GL_TRUE maps the colour bytes 0..255 to 0..1 for the shader.
  gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                         ByteOffset(offsetof(UiVertex, rgba)));
  // The element buffer belongs to the vertex array's state.
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, layer->indexBuffer_);
  gl.BindVertexArray(0);
  return layer;
}

// Also runs when Create gives up early: the names are still 0 then, which GL ignores.
UiLayer::~UiLayer() {
  gl_.DeleteBuffers(1, &vertexBuffer_);
  gl_.DeleteBuffers(1, &indexBuffer_);
  gl_.DeleteVertexArrays(1, &vertexArray_);
}

void UiLayer::ReserveIndices(std::size_t quads) {
  if (quads <= indexedQuads_) return;
  // Grown in doubling steps, so a screen that adds widgets does not rebuild it each frame.
  std::size_t wanted = indexedQuads_ == 0 ? 256 : indexedQuads_;
  while (wanted < quads) wanted *= 2;
  std::vector<std::uint32_t> indices;
  indices.reserve(wanted * 6);
  for (std::uint32_t q = 0; q < wanted; ++q) {
    const std::uint32_t v = q * 4;
    // Quad 1 has v = 4 and gives 4, 5, 6 and 4, 6, 7: two triangles sharing the diagonal from
    // corner 0 to corner 2.
    for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(v + corner);
  }
  // This binding is recorded in the vertex array bound at the time, so Draw binds vertexArray_
  // before it calls here.
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  indexedQuads_ = wanted;
}

void UiLayer::Draw(World& world, int width, int height, DrawStats& stats) {
  textures_.BeginFrame(world.Assets().Pictures());
  EnsureFont(world);
  quads_.Begin(width, height);
  layouts_.BeginFrame();
  quads_.AddCanvases(world, textures_, text_);
  // Comes after AddCanvases, which lays the texts out and asks for the glyph pages' textures, and
  // before the draws that sample them.
  textures_.UploadCoverage(layouter_);
  if (quads_.Batches().empty()) return;

  gl_.BindVertexArray(vertexArray_);
  ReserveIndices(quads_.QuadCount());
  const std::vector<UiVertex>& vertices = quads_.Vertices();
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);

  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  gl_.DepthMask(GL_FALSE);
  gl_.Enable(GL_BLEND);
  gl_.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_.UseProgram(program_->Id());
  gl_.ActiveTexture(GL_TEXTURE0);
  for (const UiBatch& batch : quads_.Batches()) {
    gl_.BindTexture(GL_TEXTURE_2D, batch.texture);
    // With firstQuad = 3 the offset is 3 * 6 * 4 = 72 bytes into the index buffer.
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads * 6), GL_UNSIGNED_INT,
                     ByteOffset(batch.firstQuad * 6 * sizeof(std::uint32_t)));
  }
  stats.drawCalls += quads_.Batches().size();
  stats.interfaceDrawCalls += quads_.Batches().size();

  // Depth writes, depth testing and culling go back on, and blending off, for whatever is drawn
  // next.
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.Enable(GL_CULL_FACE);
  gl_.BindVertexArray(0);
}

}  // namespace engine
