#pragma once
// A scene's lighting: the ambient colour that lights every surface evenly. Each
// scene has its own, made with the scene, so a scene builder sets it and the next
// scene starts from the default again. The key light is the same in every scene.

#include "engine/core/math.h"

namespace engine {

class Scene;
class World;

struct LightingSettings {
  // The key light shines along -kKeyLightDirection: from above, a little from the
  // left and from the viewer's side, so the tops and fronts of pieces read well.
  // The mesh shaders light a colour by it as rgb * (ambient + key * diffuse),
  // where diffuse is dot(normal, direction) * 0.65 + 0.35, held to 0..1.
  static constexpr Vector3 kKeyLightDirection{-0.35f, 1.0f, -0.45f};
  static constexpr Color kKeyLightColor{0.85f, 0.83f, 0.78f, 1.0f};

  Color ambientColor{0.2f, 0.2f, 0.2f, 1.0f};

  [[nodiscard]] static LightingSettings& Of(Scene& scene);
  // The lighting of the world's active scene, the one the renderer draws.
  [[nodiscard]] static LightingSettings& Of(World& world);
};

}  // namespace engine
