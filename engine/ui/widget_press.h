#pragma once
// Whether a widget can be pressed by a finger right now, and where: scripts and
// tests press widgets by path, through the same hit test as a finger, so a
// widget that a child could not press cannot be pressed by a script either.

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class World;

struct PressProbe {
  enum class Outcome { Pressable, Missing, Hidden, Covered, NotInteractable };

  Outcome outcome = Outcome::Missing;
  Vector2 centre;         // screen pixels, where the finger goes
  std::string coveredBy;  // the path of what the finger would hit instead, if anything

  // "there is no such widget", "it is hidden", "it is covered by \"...\"", ...
  [[nodiscard]] std::string Reason() const;
};

// Missing: no widget at that path. Hidden: inactive, on a disabled canvas,
// faded out by its groups or without a size on the screen. Covered: the topmost
// raycast target at its centre is not the widget or inside it. Not
// interactable: a button that is off, or a group above that is.
[[nodiscard]] PressProbe ProbePress(World& world, std::string_view path);

}  // namespace engine
