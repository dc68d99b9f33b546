#pragma once
// The running game: its scenes, its clock, its routines and the engine services (subsystems).
//
// One frame runs the phases of FramePhase (below) in the order they are declared there. Start runs
// for new components before every pass of FixedUpdate, Update and LateUpdate.

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/slot_list.h"
#include "engine/core/time.h"

namespace engine {

class World;

// The phases of one frame, in the order World::Step runs them.
enum class FramePhase {
  Input,       // Subsystem::OnInput
  FixedSteps,  // as many fixed steps as the accumulator allows, each: FixedUpdate, then
               // Subsystem::OnFixedStep (physics and contacts), then routines waiting for the step
  Update,      // Component::Update
  Routines,    // routines whose waits are over
  Simulation,  // Subsystem::OnSimulate: animation, navigation, particles, sound
  Tweens,      // Subsystem::OnTweens: tweens and delayed calls
  LateUpdate,  // Component::LateUpdate
  Destroys,    // deferred destroys and scene unloads
  LateFrame,   // Subsystem::OnLateFrame
  Render,      // Subsystem::OnRender
};
// Counts up to the last phase: one added after Render must take its place here.
inline constexpr std::size_t kFramePhaseCount = static_cast<std::size_t>(FramePhase::Render) + 1;

// An engine service that takes part in the frame, each hook in its FramePhase. Every hook is
// optional. Services run each hook in the order they were added; engine/services/engine_services.h
// adds the engine's in one place.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void OnInput(World&) {}
  virtual void OnFixedStep(World&, float /*step*/) {}
  virtual void OnSimulate(World&) {}
  virtual void OnTweens(World&) {}
  virtual void OnLateFrame(World&) {}
  virtual void OnRender(World&) {}
  // A scene is about to lose all its objects.
  virtual void OnSceneUnloading(World&, Scene&) {}
};

// Watches the frame from inside, for profiling: told when each phase begins and ends, and around
// each service's hook of the Input, Simulation, Tweens, LateFrame and Render phases. A world
// without one pays one test per phase.
class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  virtual void PhaseBegan(FramePhase) {}
  virtual void PhaseEnded(FramePhase) {}
  virtual void HookBegan(FramePhase, const Subsystem&) {}
  virtual void HookEnded(FramePhase, const Subsystem&) {}
};

class World {
 public:
  static constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world most recently created and still alive. The game's static facades reach the engine
  // through it; components should prefer GetWorld().
  static World* Current();

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  RoutineScheduler& Routines() { return routines_; }

  // ---- scenes ----
  Scene& CreateScene(std::string name);
  Scene& PersistentScene() { return *persistent_; }
  Scene* ActiveScene() const { return active_; }
  void SetActiveScene(Scene& scene) { active_ = &scene; }
  Scene* FindScene(std::string_view name) const;
  // Every scene except the persistent one, in load order.
  std::vector<Scene*> LoadedScenes() const;
  // Destroys every object of the scene and removes it, at the end of the frame (at once outside a
  // frame).
  void UnloadScene(Scene& scene);
  // Moves a root object (and its children) to the persistent scene, which survives scene loads.
  void DontDestroyOnLoad(GameObject& object);

  // Searches the live scenes only: a scene still loading in the background is not there yet.
  GameObject* Find(std::string_view nameOrPath) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // ---- services ----
  template <class T, class... Args>
  T& AddSubsystem(Args&&... args);
  // Owns a service built as Impl and registers it under Interface too (Get<Interface>()).
  template <class Interface, class Impl, class... Args>
  Impl& AddSubsystemAs(Args&&... args);
  // Registers a service this world does not own (it must outlive the world's use of it).
  template <class T>
  void Provide(T& service);
  template <class T>
  T* Get() const;

  // ---- frame ----
  void Step(float frameTime);
  // The observer must outlive its use; null removes it.
  void SetFrameObserver(FrameObserver* observer) { observer_ = observer; }
  bool InFrame() const { return inFrame_; }
  // Destroys asked for now wait for the end of the frame, or of the walk that is bringing objects
  // alive or putting them to sleep, instead of freeing the object at once.
  bool DestroysWait() const { return inFrame_ || destroyHolds_ > 0; }

  Event<Scene&> OnSceneActivated;
  Event<bool> OnApplicationFocus;
  Event<> OnApplicationQuit;
  void RequestQuit();
  bool QuitRequested() const { return quitRequested_; }

 private:
  friend class ObjectModel;
  friend class Component;
  friend class Scene;

  template <std::size_t Component::*Slot>
  using ComponentList = SlotList<Component, Slot>;
  template <void (Component::*Hook)(), class List>
  void RunHook(const List& list);
  void RunPhase(FramePhase phase);
  void RunFixedSteps();
  void RunStarts();
  void ProcessDestroys();
  void RemoveScene(Scene& scene);
  // A walk over objects whose callbacks may destroy objects it has still to visit: destroys wait
  // until the outermost walk has ended (then, outside a frame, they happen).
  void HoldDestroys() { ++destroyHolds_; }
  void ReleaseDestroys() {
    if (--destroyHolds_ == 0 && !inFrame_) ProcessDestroys();
  }

  Time time_;
  FrameObserver* observer_ = nullptr;
  RoutineScheduler routines_{time_};
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* persistent_ = nullptr;
  Scene* active_ = nullptr;

  std::vector<std::unique_ptr<Subsystem>> ownedSubsystems_;
  std::vector<Subsystem*> subsystems_;  // frame order
  std::unordered_map<std::type_index, void*> services_;

  // Components whose type overrides each hook, in the order they were added.
  ComponentList<&Component::fixedUpdateSlot_> fixedUpdates_;
  ComponentList<&Component::updateSlot_> updates_;
  ComponentList<&Component::lateUpdateSlot_> lateUpdates_;
  std::vector<Handle<Component>> startQueue_;
  std::vector<ObjectId> destroyQueue_;
  struct DelayedDestroy {
    ObjectId id;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Scene*> unloadQueue_;

  bool inFrame_ = false;
  int destroyHolds_ = 0;
  bool quitRequested_ = false;
  World* previous_ = nullptr;
};

template <class T, class... Args>
T& World::AddSubsystem(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  if constexpr (std::is_base_of_v<Subsystem, T>) {
    subsystems_.push_back(owned.get());
    ownedSubsystems_.push_back(std::move(owned));
  } else {
    static_assert(std::is_base_of_v<Subsystem, T>, "owned services take part in the frame");
  }
  services_[std::type_index(typeid(T))] = &ref;
  return ref;
}

template <class Interface, class Impl, class... Args>
Impl& World::AddSubsystemAs(Args&&... args) {
  static_assert(std::is_base_of_v<Interface, Impl>);
  Impl& impl = AddSubsystem<Impl>(std::forward<Args>(args)...);
  services_[std::type_index(typeid(Interface))] = static_cast<Interface*>(&impl);
  return impl;
}

template <class T>
void World::Provide(T& service) {
  services_[std::type_index(typeid(T))] = &service;
  if constexpr (std::is_base_of_v<Subsystem, T>) subsystems_.push_back(&service);
}

template <class T>
T* World::Get() const {
  auto it = services_.find(std::type_index(typeid(T)));
  return it == services_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (auto& scene : scenes_)
    if (scene->IsLive() && !scene->IsUnloading())
      if (T* found = scene->FindObjectOfType<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& scene : scenes_) {
    if (!scene->IsLive() || scene->IsUnloading()) continue;
    auto found = scene->FindObjectsOfType<T>(includeInactive);
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

}  // namespace engine
