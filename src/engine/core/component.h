#pragma once
// Components: the behaviour attached to game objects. The engine calls, in this order:
//   Awake       once, when the component first comes alive (its object active in a live scene),
//               even if the component itself is disabled;
//   OnEnable    each time it becomes enabled and active;
//   Start       once, before its first Update, never before every Awake of its scene has run;
//   FixedUpdate each physics step, Update each frame, LateUpdate after all updates;
//   OnDisable   each time it stops being enabled and active (also before OnDestroy);
//   OnDestroy   once, at the end of the frame in which it or its object was destroyed.
// Contacts and taps arrive on the objects involved.
//
// FixedUpdate, Update and LateUpdate cost nothing for a type that does not override them: the
// world calls each one only on components whose type overrides it (FrameHooksOf, decided when
// the component is added). The same holds for OnTransformParentChanged, which runs on every
// component of an object that was given another parent, and of every object below it, parents
// first (it must not change the hierarchy itself).
//
// Every component knows its own type by a small number given out per type (ComponentTypeId), so
// GetComponent<T> and ComponentAs<T> compare numbers instead of casting: a type asked about a base
// of it (Graphic of an Image) is answered by one cast the first time and remembered.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/slot_list.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class World;
class Time;

// Contact and pointer records; defined by the physics and input modules.
struct Collision;
class Collider;
struct PointerEventData;

// The per-frame hooks the world calls on a component.
struct FrameHooks {
  bool fixedUpdate = true;
  bool update = true;
  bool lateUpdate = true;
};

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override;

  GameObject& GetGameObject() const { return *owner_; }
  Transform& GetTransform() const;
  Scene* GetScene() const;
  World* GetWorld() const;
  const Time& GetTime() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, its object active in the hierarchy, and its scene live.
  bool IsActiveAndEnabled() const;

  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Starts a routine owned by this component; refused (with a logged error) while inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contacts (delivered in the fixed step) and taps.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnParticleCollision(GameObject& /*emitter*/) {}
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}

  // After this object or one above it was given another parent.
  virtual void OnTransformParentChanged() {}

  bool HasAwoken() const { return awoken_; }
  bool HasStarted() const { return started_; }
  // The number of the component's own (most derived) type; 0 until it is added to an object.
  std::uint32_t TypeId() const { return typeId_; }

 private:
  friend class ObjectModel;
  friend class GameObject;
  friend class World;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  GameObject* owner_ = nullptr;
  Cloner cloner_ = nullptr;
  std::uint32_t typeId_ = 0;
  bool parentHook_ = true;  // the type overrides OnTransformParentChanged
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  FrameHooks hooks_;  // every hook until the component's type is known
  // Places in the world's lists of the hooks.
  std::size_t fixedUpdateSlot_ = kNoSlot;
  std::size_t updateSlot_ = kNoSlot;
  std::size_t lateUpdateSlot_ = kNoSlot;
};

namespace detail {
// T leaves the hook as Component declares it. A hook that cannot be named from here (declared
// private, or overloaded) does not match, so it counts as overridden: calling an empty hook costs
// a little, skipping a real one would be a bug.
template <class T>
concept InheritsFixedUpdate = std::same_as<decltype(&T::FixedUpdate), void (Component::*)()>;
template <class T>
concept InheritsUpdate = std::same_as<decltype(&T::Update), void (Component::*)()>;
template <class T>
concept InheritsLateUpdate = std::same_as<decltype(&T::LateUpdate), void (Component::*)()>;
template <class T>
concept InheritsOnTransformParentChanged =
    std::same_as<decltype(&T::OnTransformParentChanged), void (Component::*)()>;
}  // namespace detail

// The hooks that T, or a class between it and Component, overrides; worked out at compile time.
template <class T>
constexpr FrameHooks FrameHooksOf() {
  return {!detail::InheritsFixedUpdate<T>, !detail::InheritsUpdate<T>,
          !detail::InheritsLateUpdate<T>};
}

namespace detail {
std::uint32_t NextComponentTypeId();
}  // namespace detail

// The number of component type T, the same for the whole run.
template <class T>
std::uint32_t ComponentTypeId() {
  static const std::uint32_t id = detail::NextComponentTypeId();
  return id;
}

namespace detail {
enum class TypeMatch : std::uint8_t { Unknown, No, Yes };
// Whether each component type (by number) is a T, as far as it has been asked.
template <class T>
std::vector<TypeMatch>& MatchesOf() {
  static std::vector<TypeMatch> matches;
  return matches;
}
void RememberMatch(std::vector<TypeMatch>& matches, std::uint32_t typeId, bool isA);

// The component's type is T or derives from it.
template <class T>
bool IsA(const Component& c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return true;  // Component itself, or Object
  } else {
    std::vector<TypeMatch>& matches = MatchesOf<T>();
    const std::uint32_t id = c.TypeId();
    if (id < matches.size() && matches[id] != TypeMatch::Unknown)
      return matches[id] == TypeMatch::Yes;
    const bool isA = dynamic_cast<const T*>(&c) != nullptr;
    if (id != 0) RememberMatch(matches, id, isA);
    return isA;
  }
}
}  // namespace detail

// The component as a T (its own type or one it derives from), or nullptr.
template <class T>
T* ComponentAs(Component& c) {
  if constexpr (std::is_base_of_v<Component, T>) {
    if (c.TypeId() == ComponentTypeId<T>() || detail::IsA<T>(c)) return static_cast<T*>(&c);
    return nullptr;
  } else {
    // An interface beside Component: the number says whether to cast, the cast finds it.
    return detail::IsA<T>(c) ? dynamic_cast<T*>(&c) : nullptr;
  }
}
template <class T>
const T* ComponentAs(const Component& c) {
  return ComponentAs<T>(const_cast<Component&>(c));
}

}  // namespace engine
