#pragma once
// The base of everything a scene owns (game objects and components), and the generation-checked
// handles through which objects refer to each other. A handle reads as empty once its object is
// destroyed; it never dangles.

#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace engine {

class Object;

// Index and generation of a slot in the object table. Treat as opaque.
struct ObjectId {
  std::uint32_t index = 0;  // 0 is never a live slot
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const ObjectId&) const = default;
};

// Process-wide table of live objects. Only the object model writes to it.
class ObjectTable {
 public:
  static ObjectId Register(Object* object);
  // Reserves a slot whose object is bound later (used while copying hierarchies).
  static ObjectId Reserve();
  static void Bind(ObjectId id, Object* object);
  static void Release(ObjectId id);
  static Object* Resolve(ObjectId id);
  static std::size_t LiveCount();
};

class Object {
 public:
  Object() = default;
  // Copies carry the name only; identity is never copied.
  Object(const Object& other) : name_(other.name_) {}
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  ObjectId Id() const { return id_; }
  // True between Destroy() and the end of the frame, when the object really goes.
  bool IsDestroyPending() const { return destroyPending_; }

 protected:
  friend class ObjectModel;
  std::string name_;
  ObjectId id_{};
  bool destroyPending_ = false;
};

// While a hierarchy is being copied, handles copied from the original are redirected to the
// matching objects of the copy. References that point outside the copied hierarchy stay as they
// were.
class CloneContext {
 public:
  explicit CloneContext(std::unordered_map<std::uint64_t, ObjectId> map);
  ~CloneContext();
  CloneContext(const CloneContext&) = delete;
  CloneContext& operator=(const CloneContext&) = delete;

  static ObjectId Remap(ObjectId id);

 private:
  std::unordered_map<std::uint64_t, ObjectId> map_;
  CloneContext* previous_;
};

inline std::uint64_t Key(ObjectId id) {
  return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// A reference to an object of type T that reads as empty once the object is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : id_(object ? object->Id() : ObjectId{}) {}
  Handle(T& object) : id_(object.Id()) {}
  Handle(const Handle& other) : id_(CloneContext::Remap(other.id_)) {}
  Handle& operator=(const Handle& other) {
    id_ = CloneContext::Remap(other.id_);
    return *this;
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : Handle(other.Get()) {}

  // The object, or nullptr once it is destroyed (or if the handle was never set).
  T* Get() const { return static_cast<T*>(ObjectTable::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& other) const { return id_ == other.id_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }

 private:
  ObjectId id_{};
};

}  // namespace engine
