#pragma once
// Per-owner state of engine layers that the scene layer knows nothing of, such as
// the physics layer's list of live colliders or a scene's lighting. Each type gets
// one instance, made on first use and destroyed with its owner (a world or a scene).

#include <memory>
#include <vector>

namespace engine {

class ExtensionSlots {
 public:
  template <typename T>
  [[nodiscard]] T& Get() {
    if (T* found = Find<T>()) return *found;
    auto made = std::make_shared<T>();
    T& result = *made;
    slots_.push_back({&KeyOf<T>::id, std::move(made)});
    return result;
  }
  // Null when no one has asked for a T yet; lets const readers avoid making one.
  template <typename T>
  [[nodiscard]] T* Find() const {
    for (const Slot& slot : slots_) {
      if (slot.key == &KeyOf<T>::id) return static_cast<T*>(slot.value.get());
    }
    return nullptr;
  }

 private:
  // One distinct address per type, without needing RTTI.
  template <typename T>
  struct KeyOf {
    static inline char id = 0;
  };
  struct Slot {
    const void* key;
    std::shared_ptr<void> value;
  };
  std::vector<Slot> slots_;
};

}  // namespace engine
