#pragma once
// An object template: a C++ factory, registered in the asset catalog by key, that
// builds one object tree. Loading a template's key gives one of these; making an
// instance runs the factory on a fresh root object.

#include <functional>
#include <string>
#include <utility>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class World;

// Fills a new root object: components, children and the root's own local placement.
// The root is switched on once the factory returns; hide parts by their children.
using TemplateFactory = std::function<void(GameObject& root)>;

class ObjectTemplate {
 public:
  ObjectTemplate(std::string key, TemplateFactory factory)
      : key_(std::move(key)), factory_(std::move(factory)) {}

  [[nodiscard]] const std::string& Key() const { return key_; }

  // At the top of the active scene, at the placement the factory gives the root.
  GameObject& Instantiate(World& world) const;
  // As a child of parent; the factory's placement is kept, relative to the parent.
  GameObject& Instantiate(GameObject& parent) const;
  // At a world position and rotation, under parent if one is given.
  GameObject& Instantiate(World& world, Vector3 position, Quaternion rotation,
                          GameObject* parent = nullptr) const;

 private:
  GameObject& Build(World& world, GameObject* parent, const Vector3* position,
                    const Quaternion* rotation) const;

  std::string key_;
  TemplateFactory factory_;
};

}  // namespace engine
