/*
 * Builds a scene's object tree, brings it alive and searches it. objects_ owns the objects of
 * every depth, while roots_ and the parents' child lists only point at their transforms, so
 * CreateObject has to enter a new object in both. Activation and the searches start from roots_
 * and follow those links down.
 */
#include "engine/core/scene.h"

#include "engine/core/object_model.h"
#include "engine/core/world.h"

namespace engine {

Scene::Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Scene::~Scene() {
  // Objects still here when the world goes: remove them without lifecycle calls.
  roots_.clear();
  // Unregister needs both the world and the component, so the world must still exist here and an
  // object is destroyed only after its components have left.
  while (!objects_.empty()) {
    for (auto& c : objects_.back()->components_) ObjectModel::Unregister(*world_, *c);
    objects_.pop_back();
  }
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  // The parent's scene wins over this one, so a child is owned where its parent lives.
  Scene& target = parent ? parent->GetGameObject().GetScene() : *this;
  auto obj = std::make_unique<GameObject>(target, std::move(name));
  GameObject& ref = *obj;
  ref.storageIndex_ = target.objects_.size();
  target.objects_.push_back(std::move(obj));
  if (parent) {
    ref.transform_.parent_ = parent;
    parent->children_.push_back(&ref.transform_);
    ref.activeInHierarchy_ = parent->GetGameObject().ActiveInHierarchy();
  } else {
    target.roots_.push_back(&ref.transform_);
  }
  return ref;
}

void Scene::Activate() {
  if (live_) return;
  live_ = true;
  // An object destroyed by a component coming alive (outside a frame that would be at once) stays
  // until the whole scene has come alive: the walk below still holds it. It never comes alive
  // itself.
  world_->HoldDestroys();
  // A copy, because a component coming alive may create or move roots; roots added meanwhile are
  // not walked.
  auto roots = roots_;
  for (Transform* root : roots) {
    std::vector<GameObject*> subtree;
    ObjectModel::CollectSubtree(root->GetGameObject(), subtree);
    for (GameObject* obj : subtree) {
      if (!obj->ActiveInHierarchy() || obj->IsDestroyPending()) continue;
      // The size is read each time round, so components added while others come alive are reached
      // too.
      for (std::size_t i = 0; i < obj->components_.size(); ++i)
        if (!obj->components_[i]->IsDestroyPending()) ObjectModel::BringAlive(*obj->components_[i]);
    }
  }
  world_->ReleaseDestroys();
  world_->OnSceneActivated.Raise(*this);
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (Transform* t : roots_) out.push_back(&t->GetGameObject());
  return out;
}

static GameObject* FindByName(Transform& t, std::string_view name, bool includeInactive) {
  GameObject& obj = t.GetGameObject();
  if (!includeInactive && !obj.ActiveInHierarchy()) return nullptr;
  // A match pending destroy is passed over, yet its children are still searched.
  if (obj.Name() == name && !obj.IsDestroyPending()) return &obj;
  for (Transform* c : t.Children())
    if (GameObject* found = FindByName(*c, name, includeInactive)) return found;
  return nullptr;
}

GameObject* Scene::Find(std::string_view nameOrPath, bool includeInactive) const {
  std::size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (Transform* root : roots_) {
      // With "UI/Panel", roots named UI are tried in turn until one has a usable "Panel".
      if (root->GetGameObject().Name() != rootName) continue;
      if (Transform* t = root->Find(nameOrPath.substr(slash + 1))) {
        if (includeInactive || t->GetGameObject().ActiveInHierarchy()) return &t->GetGameObject();
      }
    }
    return nullptr;
  }
  for (Transform* root : roots_)
    if (GameObject* found = FindByName(*root, nameOrPath, includeInactive)) return found;
  return nullptr;
}

}  // namespace engine
