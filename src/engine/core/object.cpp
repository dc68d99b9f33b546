/*
 * Hands out object ids from one table of reusable slots and resolves them back to pointers.
 * Register is Reserve followed by Bind; a copy can reserve ids first and bind the objects later.
 * Release raises the slot's generation, which invalidates ids still held elsewhere. CloneContext
 * separately redirects ids while a hierarchy is copied.
 */
#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
  bool reserved = false;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};

Table& TheTable() {
  static Table table;
  return table;
}

thread_local CloneContext* currentClone = nullptr;

}  // namespace

ObjectId ObjectTable::Reserve() {
  Table& t = TheTable();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].reserved = true;
  return {index, t.slots[index].generation};
}

void ObjectTable::Bind(ObjectId id, Object* object) {
  Table& t = TheTable();
  Slot& slot = t.slots[id.index];
  slot.object = object;
  slot.reserved = false;
  ++t.live;
}

ObjectId ObjectTable::Register(Object* object) {
  ObjectId id = Reserve();
  Bind(id, object);
  return id;
}

void ObjectTable::Release(ObjectId id) {
  if (!id) return;
  Table& t = TheTable();
  if (id.index >= t.slots.size()) return;
  Slot& slot = t.slots[id.index];
  // An outdated id is ignored, so a second Release cannot free a slot that has since been reused.
  if (slot.generation != id.generation) return;
  if (slot.object) --t.live;
  slot.object = nullptr;
  slot.reserved = false;
  // After {5, 1} is released slot 5 has generation 2, so the old id resolves to nullptr even when
  // the slot is taken again.
  ++slot.generation;
  t.free.push_back(id.index);
}

Object* ObjectTable::Resolve(ObjectId id) {
  if (!id) return nullptr;
  Table& t = TheTable();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t ObjectTable::LiveCount() { return TheTable().live; }

Object::~Object() { ObjectTable::Release(id_); }

// Contexts nest per thread and must end in reverse order, since each destructor restores the one
// before it.
CloneContext::CloneContext(std::unordered_map<std::uint64_t, ObjectId> map)
    : map_(std::move(map)), previous_(currentClone) {
  currentClone = this;
}

CloneContext::~CloneContext() { currentClone = previous_; }

ObjectId CloneContext::Remap(ObjectId id) {
  if (!currentClone || !id) return id;
  auto it = currentClone->map_.find(Key(id));
  return it == currentClone->map_.end() ? id : it->second;
}

}  // namespace engine
