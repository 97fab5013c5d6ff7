#pragma once
// Small helpers for building the puzzle's models in code out of shared meshes and
// materials: a model part is a child object with a mesh renderer.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
class GameObject;
}

namespace game::kit {

// Meshes made once and shared by every part that uses them. The spheres are
// geodesic (128, 32, 20 and 8 triangles), as round as sliced ones of about
// twice as many.
[[nodiscard]] std::shared_ptr<const engine::Mesh> Sphere();
// A coarse sphere for things seen small and far off.
[[nodiscard]] std::shared_ptr<const engine::Mesh> Pebble();
// A coarser one still, for specks a few pixels across (an eye's glint).
[[nodiscard]] std::shared_ptr<const engine::Mesh> Bead();
// An octahedron: what a bead becomes a pixel or two across.
[[nodiscard]] std::shared_ptr<const engine::Mesh> Speck();
[[nodiscard]] std::shared_ptr<const engine::Mesh> Cube();
// A rounded slab 1 x 1 x 1. Drawn smaller than this radius on screen, it is its
// bevelled stand-in: its corners then lie within 3 pixels of the rounded ones.
inline constexpr float kTileBevelledBelowRadiusPixels = 48.0f;
[[nodiscard]] std::shared_ptr<const engine::Mesh> Tile();
[[nodiscard]] std::shared_ptr<const engine::Mesh> UnitPlane();  // 1 x 1, facing up

// A lit material of one colour, shared by every part that asks for the same colour.
[[nodiscard]] std::shared_ptr<engine::Material> Paint(engine::Color color);
[[nodiscard]] std::shared_ptr<engine::Material> Material(std::string shader, engine::Color color);

struct Placement {
  engine::Vector3 position{};
  engine::Vector3 scale = engine::Vector3::One();
  engine::Vector3 euler{};
};

// A child of parent showing mesh in material at the placement.
engine::GameObject& Part(engine::GameObject& parent, std::string name,
                         std::shared_ptr<const engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, const Placement& placement);
// An empty child, for grouping parts that move together.
engine::GameObject& Group(engine::GameObject& parent, std::string name,
                          const Placement& placement = {});

// Colours as 0-255 values read from a palette.
[[nodiscard]] constexpr engine::Color Rgb(int r, int g, int b, float a = 1.0f) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, a};
}

}  // namespace game::kit
