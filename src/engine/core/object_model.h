#pragma once
// Internal: the lifecycle rules shared by objects, components, scenes and the world.

#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class ObjectModel {
 public:
  // Recomputes activity below obj and runs Awake/OnEnable or OnDisable where it changed.
  static void RefreshActivity(GameObject& obj);
  // The same inside a walk that already holds the world's destroys.
  static void RefreshActivityHeld(GameObject& obj);
  // Brings one component alive if its object is active in a live scene.
  static void BringAlive(Component& c);
  static void Disable(Component& c);
  static void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
  static void DestroyObjectNow(GameObject& obj);
  static void DestroyComponentNow(Component& c);
  static void MarkDestroyPending(GameObject& obj);
  // Runs OnTransformParentChanged on obj and everything below it, parents first.
  static void NotifyParentChanged(GameObject& obj);
  static void Register(World& world, Component& c);
  static void Unregister(World& world, Component& c);
  // Moves obj and its subtree into another scene's storage.
  static void MoveToScene(GameObject& obj, Scene& scene);
  static bool IsLive(const GameObject& obj);
  static void Destroy(GameObject& object, float delaySeconds);
  static void Destroy(Component& component, float delaySeconds);
  static GameObject& Instantiate(const GameObject& original, Transform* parent);
};

}  // namespace engine
