/*
 * Makes the meshes and materials that model parts share, and the child objects that show them. A
 * mesh is built on the first call that asks for it and the same pointer is handed out from then
 * on; Material does this for each pair of shader and colour. Part adds a renderer to the child
 * that Group creates, so both place and layer a child in the same way.
 */
#include "game/scenes/model_kit.h"

#include <map>
#include <tuple>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"

namespace game::kit {

using engine::GeosphereBase;

std::shared_ptr<const engine::Mesh> Sphere() {
  static const auto mesh = std::make_shared<const engine::Mesh>(
      engine::Mesh::Geosphere(0.5f, GeosphereBase::Octahedron, 4));
  return mesh;
}

std::shared_ptr<const engine::Mesh> Pebble() {
  static const auto mesh = std::make_shared<const engine::Mesh>(
      engine::Mesh::Geosphere(0.5f, GeosphereBase::Octahedron, 2));
  return mesh;
}

std::shared_ptr<const engine::Mesh> Bead() {
  static const auto mesh = std::make_shared<const engine::Mesh>(
      engine::Mesh::Geosphere(0.5f, GeosphereBase::Icosahedron, 1));
  return mesh;
}

std::shared_ptr<const engine::Mesh> Speck() {
  static const auto mesh = std::make_shared<const engine::Mesh>(
      engine::Mesh::Geosphere(0.5f, GeosphereBase::Octahedron, 1));
  return mesh;
}

std::shared_ptr<const engine::Mesh> Cube() {
  static const auto mesh = std::make_shared<const engine::Mesh>(engine::Mesh::Box());
  return mesh;
}

std::shared_ptr<const engine::Mesh> Tile() {
  // Built inside a lambda because the coarser mesh has to be attached while the slab can still be
  // changed; the result is const. Both meshes take the same size and rounding, so the switch below
  // 48 pixels alters the corners and not the extent.
  static const auto mesh = [] {
    constexpr float kRounding = 0.18f;
    engine::Mesh rounded = engine::Mesh::RoundedBox({1, 1, 1}, kRounding, 1);
    rounded.coarser.push_back({.mesh = std::make_shared<const engine::Mesh>(
                                   engine::Mesh::BevelledBox({1, 1, 1}, kRounding)),
                               .belowRadiusPixels = kTileBevelledBelowRadiusPixels});
    return std::make_shared<const engine::Mesh>(std::move(rounded));
  }();
  return mesh;
}

std::shared_ptr<const engine::Mesh> UnitPlane() {
  static const auto mesh = std::make_shared<const engine::Mesh>(engine::Mesh::Plane(1.0f, 1.0f));
  return mesh;
}

std::shared_ptr<engine::Material> Material(std::string shader, engine::Color color) {
  using Key = std::tuple<std::string, float, float, float, float>;
  static std::map<Key, std::shared_ptr<engine::Material>> made;
  const Key key{shader, color.r, color.g, color.b, color.a};
  // A new key leaves a null pointer here, which marks a material still to be made. Colours are
  // compared exactly, so two that differ slightly get separate materials. A change made later to
  // the returned material shows on all parts that share it.
  auto& material = made[key];
  if (!material) {
    material = std::make_shared<engine::Material>(shader);
    material->SetColor(engine::Material::kBaseColor, color);
  }
  return material;
}

std::shared_ptr<engine::Material> Paint(engine::Color color) { return Material("Lit", color); }

engine::GameObject& Group(engine::GameObject& parent, std::string name,
                          const Placement& placement) {
  engine::GameObject& child = parent.GetWorld().CreateObject(std::move(name), &parent);
  engine::Transform& t = child.GetTransform();
  t.SetLocalPosition(placement.position);
  t.SetLocalScale(placement.scale);
  t.SetLocalEulerAngles(placement.euler);
  // The child takes the layer its parent has at this moment, so a parent's layer is set before its
  // children are made, as BuildPiece does.
  child.SetLayer(parent.Layer());
  return child;
}

engine::GameObject& Part(engine::GameObject& parent, std::string name,
                         std::shared_ptr<const engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, const Placement& placement) {
  engine::GameObject& child = Group(parent, std::move(name), placement);
  auto& renderer = child.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::move(mesh));
  renderer.SetSharedMaterial(std::move(material));
  return child;
}

}  // namespace game::kit
