/*
 * Uploads a mesh to GL buffers the first time it is asked for and hands back the same GpuMesh
 * afterwards. Entries are keyed by the mesh's address but do not keep it alive, so Get checks that
 * the address still means the same mesh, and Collect frees what dead meshes left behind. For
 * drawing, BindForDraw gives each draw number of a mesh its own vertex array and repoints the
 * instance attributes only when their place has changed. The GL context must be current
 * throughout, even in the destructor.
 */
#include "engine/backend/gl/mesh_cache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Vertex {
  std::array<float, 3> position;
  std::array<float, 3> normal;
  std::array<float, 2> uv;
  std::array<std::uint8_t, 4> color;  // 0-255, read back as 0-1
};
constexpr GLsizei kVertexStride = sizeof(Vertex);
// MakeArray counts its offsets in floats: position at 0, normal at 3, uv at 6 and colour at 8, its
// four bytes filling one float's room. Padding or a new field would break that, so it fails to
// compile here.
static_assert(kVertexStride == 9 * 4);

// Clamping comes first so that 1.5 gives 255 instead of wrapping around; 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t ColorByte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// While a buffer is bound, GL takes the pointer argument of an attribute as a byte offset into
// that buffer.
const void* ByteOffset(GLintptr offset) { return reinterpret_cast<const void*>(offset); }

}  // namespace

MeshCache::~MeshCache() {
  for (auto& [key, entry] : entries_) Free(entry);
}

const GpuMesh* MeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  auto it = entries_.find(mesh.get());
  if (it != entries_.end() && it->second.mesh.lock() != mesh) {
    // The mesh once at this address has died; this is a new one.
    Free(it->second);
    entries_.erase(it);
    it = entries_.end();
  }
  // A mesh that cannot be drawn gets an entry too, so its warning is logged once and not at every
  // request.
  if (it == entries_.end()) it = entries_.emplace(mesh.get(), Upload(mesh)).first;
  return it->second.valid ? &it->second.gpu : nullptr;
}

MeshCache::Entry MeshCache::Upload(const std::shared_ptr<const Mesh>& mesh) const {
  Entry entry;
  entry.mesh = mesh;
  if (!mesh->IsValid() || mesh->indices.empty()) {
    Log::Warning("A mesh of " + std::to_string(mesh->positions.size()) +
                 " points is not a whole, consistent triangle mesh; it is not drawn.");
    return entry;
  }
  std::vector<Vertex> vertices;
  vertices.reserve(mesh->positions.size());
  // The bounds start at a real point, not at zero: a mesh from x = 5 to x = 7 would otherwise get
  // bounds from 0 to 7.
  Vector3 low = mesh->positions.front();
  Vector3 high = low;
  for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
    const Vector3 p = mesh->positions[i];
    const Vector3 n = mesh->normals[i];
    const Vector2 uv = mesh->uvs[i];
    const Color c = mesh->colors.empty() ? Color::White() : mesh->colors[i];
    vertices.push_back({{p.x, p.y, p.z},
                        {n.x, n.y, n.z},
                        {uv.x, uv.y},
                        {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)}});
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  GpuMesh& gpu = entry.gpu;
  gpu.boundsMin = low;
  gpu.boundsMax = high;
  gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());
  gpu.flatFaces = mesh->HasFlatFaces();
  gl_.GenBuffers(1, &gpu.vertexBuffer);
  gl_.GenBuffers(1, &gpu.indexBuffer);
  gl_.BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
  // The indices go in through the first vertex array, which holds their binding.
  gpu.arrays.push_back(MakeArray(gpu));
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
  // Unbinding keeps later index buffer bindings from changing this mesh's vertex array.
  gl_.BindVertexArray(0);
  entry.valid = true;
  return entry;
}

// Leaves the new vertex array bound.
GpuMesh::InstancedArray MeshCache::MakeArray(const GpuMesh& mesh) const {
  GpuMesh::InstancedArray array;
  gl_.GenVertexArrays(1, &array.vertexArray);
  gl_.BindVertexArray(array.vertexArray);
  gl_.BindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexStride, ByteOffset(0));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kVertexStride, ByteOffset(3 * sizeof(float)));
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kVertexStride, ByteOffset(6 * sizeof(float)));
  gl_.EnableVertexAttribArray(kVertexColorAttribute);
  gl_.VertexAttribPointer(kVertexColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexStride,
                          ByteOffset(8 * sizeof(float)));
  // The four matrix columns and the colour must have consecutive numbers for this loop. Divisor 1
  // moves them on once per instance, not per vertex. Their pointers are still unset; BindForDraw
  // sets them.
  for (GLuint a = kModelAttribute; a <= kColorAttribute; ++a) {
    gl_.EnableVertexAttribArray(a);
    gl_.VertexAttribDivisor(a, 1);
  }
  return array;
}

// Draw numbers may skip ahead: asking for 3 when only array 0 exists makes 1, 2 and 3. Separate
// arrays let several draws of one mesh keep their own offsets from frame to frame.
void MeshCache::BindForDraw(const GpuMesh& mesh, std::size_t draw, GLuint buffer,
                            GLintptr offset) const {
  while (mesh.arrays.size() <= draw) mesh.arrays.push_back(MakeArray(mesh));
  GpuMesh::InstancedArray& array = mesh.arrays[draw];
  gl_.BindVertexArray(array.vertexArray);
  if (array.instanceBuffer == buffer && array.instanceOffset == offset) return;
  array.instanceBuffer = buffer;
  array.instanceOffset = offset;
  // VertexAttribPointer records the buffer bound at the time of the call, so this binding has to
  // come first.
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer);
  // A matrix attribute takes four slots of four floats. For the third instance, at offset 160 with
  // a stride of 80, the columns start at 160, 176, 192 and 208, and the colour at 224.
  for (GLuint column = 0; column < 4; ++column) {
    gl_.VertexAttribPointer(kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                            ByteOffset(offset + static_cast<GLintptr>(column * 4 * sizeof(float))));
  }
  gl_.VertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          ByteOffset(offset + static_cast<GLintptr>(16 * sizeof(float))));
}

// Without this call, a dead mesh's GL objects stay until its address is asked for again or the
// cache is destroyed.
void MeshCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void MeshCache::Free(Entry& entry) const {
  // Entries that were never uploaded own no GL objects, and clearing the flag below makes a second
  // Free do nothing.
  if (!entry.valid) return;
  for (const GpuMesh::InstancedArray& array : entry.gpu.arrays)
    gl_.DeleteVertexArrays(1, &array.vertexArray);
  gl_.DeleteBuffers(1, &entry.gpu.vertexBuffer);
  gl_.DeleteBuffers(1, &entry.gpu.indexBuffer);
  entry.valid = false;
}

}  // namespace engine
