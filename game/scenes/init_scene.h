#pragma once
// The start-up scene. It holds the long-lived objects that every scene after it
// uses: the boot, the scene loader and its load time-out, the loading screen, the
// message popup, the frame pacing and the interface camera.

namespace engine {
class World;
}

namespace game {

inline constexpr const char* kUiCameraTag = "UiCamera";

void BuildInitScene(engine::World& world);

}  // namespace game
