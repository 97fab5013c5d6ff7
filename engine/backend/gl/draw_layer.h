#pragma once
// One layer of a frame. The 3-D scene is the first layer; 2-D interface layers
// are added after it and draw over it, each into the same frame, in order.

#include <cstddef>

namespace engine {

class World;

struct DrawStats {
  std::size_t drawCalls = 0;
  std::size_t objects = 0;             // what the layers drew, as the world counts it
  std::size_t interfaceDrawCalls = 0;  // of drawCalls, those of the canvases
};

class DrawLayer {
 public:
  virtual ~DrawLayer() = default;
  // Draws into the bound frame of width x height pixels and adds to stats. A
  // layer leaves depth writing on and blending off, as it found them.
  virtual void Draw(World& world, int width, int height, DrawStats& stats) = 0;
};

}  // namespace engine
