#pragma once
// Shorthands for building interface trees in code, as scene builders and tests
// do: every widget object needs a rect transform before its other components.

#include <string>

namespace engine {

class Canvas;
class GameObject;
class RectTransform;
class World;

// A root object with a rect transform, a canvas of that sort order and a canvas
// scaler at its defaults (1920x1080, matching the width).
Canvas& CreateCanvas(World& world, std::string name, int sortOrder = 0);
// A child object of parent with a rect transform.
RectTransform& CreateRect(GameObject& parent, std::string name);

}  // namespace engine
