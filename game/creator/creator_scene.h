#pragma once
// The level creator's scene, "Creator": a camera over the board, the tool with the
// parents of what it lays out, and its test-play. It is registered only in
// development runs, so a child's run can never reach it.

namespace engine {
class World;
}

namespace game {

inline constexpr const char* kCreatorScene = "Creator";

void RegisterCreatorScene(engine::World& world);
void BuildCreatorScene(engine::World& world);

}  // namespace game
