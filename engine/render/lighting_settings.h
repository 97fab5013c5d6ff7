#pragma once
// A scene's lighting: the ambient colour that lights every surface evenly. Each
// scene has its own, made with the scene, so a scene builder sets it and the next
// scene starts from the default again.

#include "engine/core/math.h"

namespace engine {

class Scene;
class World;

struct LightingSettings {
  Color ambientColor{0.2f, 0.2f, 0.2f, 1.0f};

  [[nodiscard]] static LightingSettings& Of(Scene& scene);
  // The lighting of the world's active scene, the one the renderer draws.
  [[nodiscard]] static LightingSettings& Of(World& world);
};

}  // namespace engine
