#pragma once
// The components of one type in a world, kept between frames and looked up
// again only when a component joins or leaves the world. A walk made every
// frame (drawing, say) then passes over those components alone instead of
// asking every component in the world whether it is one.

#include <cstdint>
#include <vector>

#include "engine/scene/world.h"

namespace engine {

template <typename T>
class KnownComponents {
 public:
  // Every T in the world that is active and enabled and not being destroyed,
  // in the order FindComponents gives.
  [[nodiscard]] static std::vector<T*> Active(World& world) {
    return world.Extensions().Get<KnownComponents>().ActiveIn(world);
  }
  // For readers holding a const world: the kept list once Provide has made it,
  // FindComponents until then.
  [[nodiscard]] static std::vector<T*> Active(const World& world) {
    if (KnownComponents* known = world.Extensions().Find<KnownComponents>()) {
      return known->ActiveIn(world);
    }
    return world.FindComponents<T>();
  }
  static void Provide(World& world) { (void)world.Extensions().Get<KnownComponents>(); }

 private:
  std::vector<T*> ActiveIn(const World& world) {
    // Pointers stay good while the version holds: a component leaves the list
    // of the world, and so changes the version, before it is deleted.
    if (!found_ || version_ != world.ComponentSetVersion()) {
      all_ = world.FindComponents<T>(true);
      version_ = world.ComponentSetVersion();
      found_ = true;
    }
    std::vector<T*> active;
    active.reserve(all_.size());
    for (T* c : all_) {
      if (!c->IsBeingDestroyed() && c->IsActiveAndEnabled()) active.push_back(c);
    }
    return active;
  }

  std::uint64_t version_ = 0;
  bool found_ = false;
  std::vector<T*> all_;
};

}  // namespace engine
