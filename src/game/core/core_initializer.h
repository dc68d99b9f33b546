#pragma once
// Starts the core services once per application run, at the one moment the game allows: after
// every component of the first scene has come alive (Awake, OnEnable) and before any of them is
// first run (Start). Components of the first scene may therefore use the save store from Start on.

#include "engine/core/event.h"
#include "engine/core/static_reset.h"

namespace engine {
class World;
class Scene;
}  // namespace engine

namespace Core {

class CoreInitializer {
 public:
  CoreInitializer() = delete;

  // Runs Init() when the next scene of `world` comes alive (the first scene of the run), once.
  // The app calls it after installing the engine services and before activating its first scene.
  static void Install(engine::World& world);

  // Starts the core services in their fixed order. Runs once per run; later calls do nothing.
  static void Init();
  static bool IsInitialized() { return initialized_; }

  // For tests: forgets that the services were started and drops a pending hook. Call it while
  // the hooked world is still alive.
  static void Reset();

 private:
  static void OnFirstSceneActivated(engine::Scene& scene);

  static inline bool initialized_ = false;
  static inline engine::World* hookedWorld_ = nullptr;
  static inline engine::EventToken sceneToken_;
  static inline const engine::StaticReset staticReset_{&Reset};
};

}  // namespace Core
