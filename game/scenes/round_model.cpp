#include "game/scenes/round_model.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"

#include "game/scenes/model_kit.h"

namespace game {

using engine::Vector3;

RoundModel::RoundModel() { groups_.push_back(Group("", Vector3::Zero())); }

namespace {

// The same balls, each made of the next coarser sphere of the kit; beads stay
// beads, or with `specks` become specks.
std::vector<engine::SolidPart> Coarsened(std::vector<engine::SolidPart> balls, bool specks) {
  for (engine::SolidPart& ball : balls) {
    if (ball.mesh == kit::Sphere()) {
      ball.mesh = kit::Pebble();
    } else if (ball.mesh == kit::Pebble()) {
      ball.mesh = kit::Bead();
    } else if (specks && ball.mesh == kit::Bead()) {
      ball.mesh = kit::Speck();
    }
  }
  return balls;
}

}  // namespace

RoundModel RoundModel::Make(const std::function<void(RoundModel&)>& shape) {
  RoundModel model;
  shape(model);
  std::vector<engine::Mesh> merged;
  for (const Group& group : model.groups_) merged.push_back(engine::MergeSolids(group.balls_));

  // Every group switches at the same size of the whole model, so that a head
  // never shows coarser than the body it sits on.
  Vector3 low{};
  Vector3 high{};
  bool any = false;
  for (std::size_t i = 0; i < merged.size(); ++i) {
    for (const Vector3 p : merged[i].positions) {
      const Vector3 placed = p + model.groups_[i].origin_;
      low = any ? Vector3{std::min(low.x, placed.x), std::min(low.y, placed.y),
                          std::min(low.z, placed.z)}
                : placed;
      high = any ? Vector3{std::max(high.x, placed.x), std::max(high.y, placed.y),
                           std::max(high.z, placed.z)}
                 : placed;
      any = true;
    }
  }
  const float modelRadius = (high - low).Length() * 0.5f;

  for (std::size_t i = 0; i < merged.size(); ++i) {
    Group& group = model.groups_[i];
    if (group.balls_.empty()) continue;
    engine::Mesh& mesh = merged[i];
    const float groupShare = mesh.BoundingRadius() / modelRadius;
    auto coarse =
        std::make_shared<const engine::Mesh>(engine::MergeSolids(Coarsened(group.balls_, false)));
    auto far =
        std::make_shared<const engine::Mesh>(engine::MergeSolids(Coarsened(group.balls_, true)));
    const bool farIsCoarser = far->TriangleCount() < coarse->TriangleCount();
    mesh.coarser.push_back(
        {.mesh = std::move(coarse), .belowRadiusPixels = kCoarseBelowRadiusPixels * groupShare});
    // A group without beads looks the same far off; it keeps its one stand-in,
    // so that its kind is not split into two draws for nothing.
    if (farIsCoarser) {
      mesh.coarser.push_back(
          {.mesh = std::move(far), .belowRadiusPixels = kFarBelowRadiusPixels * groupShare});
    }
    group.mesh_ = std::make_shared<const engine::Mesh>(std::move(mesh));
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
