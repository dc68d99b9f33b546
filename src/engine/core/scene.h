#pragma once
// A scene owns its game objects. A scene is built first and brought alive later: while it is not
// live its components receive no calls; Activate() runs every Awake and OnEnable, then raises the
// world's OnSceneActivated, before any Start.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class World;

class Scene {
 public:
  Scene(World& world, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  World& GetWorld() const { return *world_; }
  bool IsLive() const { return live_; }
  bool IsUnloading() const { return unloading_; }
  int BuildIndex() const { return buildIndex_; }
  void SetBuildIndex(int index) { buildIndex_ = index; }

  GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
  void Activate();

  std::vector<GameObject*> RootObjects() const;
  std::size_t ObjectCount() const { return objects_.size(); }
  // The first object with this name, searched through the hierarchy in order; a path with '/'
  // starts at a root.
  GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

 private:
  friend class ObjectModel;
  friend class World;
  friend class Transform;
  friend class GameObject;

  World* world_;
  std::string name_;
  int buildIndex_ = -1;
  bool live_ = false;
  bool unloading_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;  // every object of the scene, any depth
  std::vector<Transform*> roots_;                     // root order
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (Transform* root : roots_)
    if (T* found = root->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Transform* root : roots_) {
    auto found = root->GetGameObject().GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

}  // namespace engine
