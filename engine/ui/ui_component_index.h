#pragma once
// The interface's components of a world, sorted by kind and kept until a
// component joins or leaves it: the draw walk, hit tests, every rect's walk up to
// its canvas and every canvas's camera look them up each frame, and finding them by a type test per
// component cost more than the rest of the frame. Only membership is kept; whether one is on, its
// values and the tree's order are read live.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
class World;

class UiComponentIndex {
 public:
  struct OnObject {
    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> groups;
    std::vector<RectTransform*> rects;
    std::vector<Canvas*> canvases;

    // As GameObject::GetComponent finds it: the first not being destroyed, or null.
    [[nodiscard]] RectTransform* LiveRect() const;
  };

  // Makes the world's index, so that readers holding a const world find it.
  static void Provide(World& world);
  // The world's index brought up to date; null when none was made.
  [[nodiscard]] static const UiComponentIndex* Of(const World& world);

  // Every camera, in the world's order, on or off.
  [[nodiscard]] std::span<Camera* const> Cameras() const { return cameras_; }
  // The graphics and groups on an object, in its order, on or off; null when none.
  [[nodiscard]] const OnObject* On(const GameObject& object) const;
  // As GameObject::GetComponent finds them: the first not being destroyed, or null.
  [[nodiscard]] RectTransform* RectOn(const GameObject& object) const;
  [[nodiscard]] Canvas* CanvasOn(const GameObject& object) const;

 private:
  void Rebuild(const World& world);

  std::uint64_t version_ = 0;
  bool built_ = false;
  std::vector<Camera*> cameras_;
  std::unordered_map<const GameObject*, OnObject> byObject_;
};

}  // namespace engine
