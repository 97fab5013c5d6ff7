#include "game/scenes/round_model.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"

#include "game/scenes/model_kit.h"

namespace game {

using engine::Vector3;

RoundModel::RoundModel() { groups_.push_back(Group("", Vector3::Zero())); }

RoundModel RoundModel::Make(const std::function<void(RoundModel&)>& shape) {
  RoundModel model;
  shape(model);
  for (Group& group : model.groups_) {
    if (!group.balls_.empty())
      group.mesh_ = std::make_shared<const engine::Mesh>(engine::MergeSolids(group.balls_));
  }
  return model;
}

RoundModel::Group& RoundModel::Joint(std::string name, Vector3 origin) {
  groups_.push_back(Group(std::move(name), origin));
  return groups_.back();
}

void RoundModel::Group::Ball(engine::Color color, Vector3 position, Vector3 scale, Vector3 euler) {
  balls_.push_back({.mesh = BallMesh(scale),
                    .position = position - origin_,
                    .rotation = engine::Quaternion::Euler(euler),
                    .scale = scale,
                    .color = color});
}

std::shared_ptr<const engine::Mesh> RoundModel::BallMesh(Vector3 scale) {
  // An animal is about a unit long and 50 pixels across in the puzzle's view: a
  // ball of a third of that or more needs the full sphere to stay round, one of
  // a tenth or less is a few pixels, where six segments cannot be told from more.
  const float size = std::max({scale.x, scale.y, scale.z});
  if (size >= 0.3f) return kit::Sphere();
  if (size > 0.1f) return kit::Pebble();
  return kit::Bead();
}

void RoundModel::Dress(engine::GameObject& model, engine::Color tint) const {
  const auto paint = kit::Paint(tint);
  for (const Group& group : groups_) {
    engine::GameObject& holder =
        group.name_.empty() ? model : kit::Group(model, group.name_, {.position = group.origin_});
    if (!group.mesh_) continue;
    auto& renderer = holder.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(group.mesh_);
    renderer.SetSharedMaterial(paint);
  }
}

}  // namespace game
