#pragma once
// When the start-up is over: the scene the player is meant to see (the title,
// or the level of --level) is active and the loading overlay has faded away.
// The window bench times frames from there, not frames of the logo.

#include <cstdint>

namespace engine {
class FrameLoop;
class World;
}  // namespace engine

namespace app {

[[nodiscard]] bool BootHasSettled(const engine::World& world);

// Runs frames until the boot has settled; false when the loop stopped first or
// `maxFrames` went by.
bool RunUntilBootSettled(engine::FrameLoop& loop, const engine::World& world,
                         std::int64_t maxFrames);

}  // namespace app
