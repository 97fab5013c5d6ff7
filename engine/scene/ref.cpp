/*
 * Hands out and checks the ids that Refs hold, through one table shared by the whole process. The
 * EngineObject constructor takes a slot and its destructor gives it back, and freed slots are
 * reused last in, first out. A slot's generation rises on both occasions, so it is odd while an
 * object is in the slot and even while it is free.
 */
#include "engine/scene/ref.h"

namespace engine {
namespace {

struct Slot {
  EngineObject* object = nullptr;
  std::uint32_t generation = 0;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so that a default RefId never resolves
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

EngineObject::EngineObject() : id_(ObjectTable::Add(this)) {}
EngineObject::~EngineObject() { ObjectTable::Remove(id_); }

RefId ObjectTable::Add(EngineObject* object) {
  Table& t = TheTable();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  // Taken only after the push_back above, which may move the slots.
  Slot& slot = t.slots[index];
  slot.object = object;
  ++slot.generation;
  ++t.live;
  return {index, slot.generation};
}

void ObjectTable::Remove(RefId id) {
  Table& t = TheTable();
  if (id.index == 0 || id.index >= t.slots.size() || t.slots[id.index].generation != id.generation)
    return;
  Slot& slot = t.slots[id.index];
  slot.object = nullptr;
  ++slot.generation;
  t.free.push_back(id.index);
  --t.live;
}

// An id from a slot's first use has generation 1; the slot holds 2 once freed and 3 when reused,
// so the old id gives null in both cases.
EngineObject* ObjectTable::Find(RefId id) {
  const Table& t = TheTable();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t ObjectTable::LiveCount() { return TheTable().live; }

}  // namespace engine
