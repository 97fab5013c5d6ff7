#pragma once
// What a backend does for the frame loop: it feeds input in, says how long the
// frame was, draws the world and paces the loop. The headless backend does all of
// it without a window; the SDL backend with one.

#include <string>

namespace engine {

class World;

class Backend {
 public:
  virtual ~Backend() = default;

  [[nodiscard]] virtual std::string Name() const = 0;
  // Reads pending input and window events; false once the window asks to close.
  virtual bool PollEvents(World& world) = 0;
  // The real length of the frame about to run, in seconds.
  [[nodiscard]] virtual double FrameDelta(const World& world) = 0;
  // Draws the world; called only on render frames.
  virtual void Draw(World& world) = 0;
  // Called after every frame; a windowed backend waits here to meet the target rate.
  virtual void EndFrame(const World& world) = 0;
};

}  // namespace engine
