#pragma once
// Makes an object one body for raycasts: a ray that hits a collider on this object
// or on any object below it reports this object, so a piece built from many cell
// colliders answers as the piece. Bodies are not simulated; nothing here moves.

#include "engine/scene/component.h"

namespace engine {

class Rigidbody final : public Component {};

}  // namespace engine
