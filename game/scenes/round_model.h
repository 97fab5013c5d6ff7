#pragma once
// A model made of round parts (balls), grouped by what moves them: the model
// itself and the groups its clips turn (an animal's "Head" and "Tail"). Each group
// is merged into one mesh with its hidden triangles left out (MergeSolids), made
// once and shared by every object the model is put on, so that a model costs one
// instance per group instead of one per part, and all models of a kind share
// their draws. Small balls get fewer segments than big ones: their facets would be
// under a pixel in the puzzle's view.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/solid_merge.h"

namespace engine {
class GameObject;
}

namespace game {

class RoundModel {
 public:
  class Group {
   public:
    // A ball in the model's space: its centre, its size along its own axes, and
    // its turn in degrees.
    void Ball(engine::Color color, engine::Vector3 position, engine::Vector3 scale,
              engine::Vector3 euler = {});

   private:
    friend class RoundModel;
    Group(std::string name, engine::Vector3 origin) : name_(std::move(name)), origin_(origin) {}

    std::string name_;  // empty for the model itself
    engine::Vector3 origin_;
    std::vector<engine::SolidPart> balls_;
    std::shared_ptr<const engine::Mesh> mesh_;
  };

  // Below this radius on screen, in pixels, a model is drawn with the next
  // coarser sphere for every ball: an animal on the busiest boards (25 to 32
  // pixels there), whose balls are then small enough to look as round. Animals
  // on the first boards (about 100) and in close-ups keep the finer spheres.
  static constexpr float kCoarseBelowRadiusPixels = 60.0f;
  // Below this one its beads (pupils, glints, noses: a tenth of a unit or less,
  // about 6 pixels across at this size) are specks too, still within about a
  // pixel and a half of round.
  static constexpr float kFarBelowRadiusPixels = 48.0f;

  // A model shaped by `shape` once, its groups merged, each with coarser
  // stand-ins: one for each size above, the far one only for a group it thins.
  [[nodiscard]] static RoundModel Make(const std::function<void(RoundModel&)>& shape);

  // The balls that move with the model itself.
  [[nodiscard]] Group& Whole() { return groups_.front(); }
  // A child group the clips turn about `origin`, given in the model's space.
  [[nodiscard]] Group& Joint(std::string name, engine::Vector3 origin);

  // Gives `model` the model's meshes: one renderer on the model for its own
  // balls, and a child per joint with one for the joint's. Painted in `tint`
  // over the balls' own colours.
  void Dress(engine::GameObject& model, engine::Color tint = engine::Color::White()) const;

  // The mesh a ball of this size (its largest axis) is made from.
  [[nodiscard]] static std::shared_ptr<const engine::Mesh> BallMesh(engine::Vector3 scale);

 private:
  RoundModel();

  // A deque, so that groups handed out stay where they are as more are added.
  std::deque<Group> groups_;
};

}  // namespace game
