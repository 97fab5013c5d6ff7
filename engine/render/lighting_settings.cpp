/*
 * Finds the lighting that belongs to a scene, going through the active scene when given a world.
 */
#include "engine/render/lighting_settings.h"

#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {

LightingSettings& LightingSettings::Of(Scene& scene) {
  return scene.Extensions().Get<LightingSettings>();
}

LightingSettings& LightingSettings::Of(World& world) { return Of(world.ActiveScene()); }

}  // namespace engine
