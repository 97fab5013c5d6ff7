#pragma once
// Weak handles to engine objects. Every object and component takes a slot in one
// table when it is made; the slot's generation goes up when it dies, so a Ref
// made before reads as empty afterwards instead of pointing at freed memory.

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

struct RefId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool operator==(const RefId&) const = default;
};

// Base of everything a Ref can name: game objects and components.
class EngineObject {
 public:
  EngineObject();
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;
  virtual ~EngineObject();

  [[nodiscard]] RefId Id() const { return id_; }

 private:
  RefId id_;
};

class ObjectTable {
 public:
  static RefId Add(EngineObject* object);
  static void Remove(RefId id);
  [[nodiscard]] static EngineObject* Find(RefId id);
  // Number of objects and components alive in the process.
  [[nodiscard]] static std::size_t LiveCount();
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : id_(target ? target->Id() : RefId{}) {}  // NOLINT: implicit on purpose
  Ref(T& target) : id_(target.Id()) {}                      // NOLINT: implicit on purpose
  template <typename U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : id_(other.Id()) {}  // NOLINT: implicit upcast

  [[nodiscard]] T* Get() const {
    EngineObject* object = ObjectTable::Find(id_);
    return object ? static_cast<T*>(object) : nullptr;
  }
  [[nodiscard]] T* operator->() const { return Get(); }
  [[nodiscard]] T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  [[nodiscard]] bool IsEmpty() const { return Get() == nullptr; }
  [[nodiscard]] RefId Id() const { return id_; }
  void Reset() { id_ = {}; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }

 private:
  RefId id_;
};

}  // namespace engine
