/*
 * Runs the life of game objects and their components: creation, activation, copying, moves between
 * scenes and destruction. Adding a component registers it for its frame hooks and then tries to
 * bring it alive; a change of activity walks down the hierarchy and wakes or disables components
 * on the way. Destroy requests wait in the world's queues as ids, and the two "Now" functions do
 * the teardown. Callbacks may change lists in the middle of a walk, which is why several loops
 * count by index, copy a list or look ids up again.
 */
#include "engine/core/game_object.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/object_model.h"
#include "engine/core/world.h"

namespace engine {
namespace {
// One count for every object, so that a version is never seen twice, even at a reused address.
std::uint64_t lastComponentsVersion = 0;
}  // namespace

GameObject::GameObject(Scene& scene, std::string name) : transform_(*this), scene_(&scene) {
  name_ = std::move(name);
  id_ = ObjectTable::Register(this);
  ComponentsChanged();
}

// This destructor calls no OnDisable or OnDestroy itself; DestroyObjectNow does that before it
// lets an object go.
GameObject::~GameObject() {
  // Components go first, while their object still exists.
  while (!components_.empty()) components_.pop_back();
}

World& GameObject::GetWorld() const { return scene_->GetWorld(); }

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Transform* child : transform_.Children()) child->GetGameObject().SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Only the object's own flag is written here. RefreshActivity derives activeInHierarchy_ from it
  // and changes nothing if an inactive parent keeps the result as it was.
  activeSelf_ = active;
  ObjectModel::RefreshActivity(*this);
}

void GameObject::ComponentsChanged() { componentsVersion_ = ++lastComponentsVersion; }

// Owner and id are set first because BringAlive may run Awake and OnEnable, which can use both. If
// those callbacks add more components, the growing vector moves the pointers and not the
// components, so c still refers to the same one.
Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  if (!c.id_) c.id_ = ObjectTable::Register(&c);
  components_.push_back(std::move(component));
  ComponentsChanged();
  ObjectModel::Register(GetWorld(), c);
  ObjectModel::BringAlive(c);
  return c;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle rules

bool ObjectModel::IsLive(const GameObject& obj) {
  // An active object is still not live while its scene is not live yet or is being unloaded;
  // BringAlive then leaves its components asleep.
  return obj.activeInHierarchy_ && obj.scene_->live_ && !obj.scene_->unloading_;
}

void ObjectModel::Register(World& world, Component& c) {
  if (c.hooks_.fixedUpdate) world.fixedUpdates_.Add(c);
  if (c.hooks_.update) world.updates_.Add(c);
  if (c.hooks_.lateUpdate) world.lateUpdates_.Add(c);
}

// Asks all three lists without looking at the hooks, so Remove has to accept a component that
// never joined the list.
void ObjectModel::Unregister(World& world, Component& c) {
  world.fixedUpdates_.Remove(c);
  world.updates_.Remove(c);
  world.lateUpdates_.Remove(c);
}

// Takes a component through Awake, OnEnable and the queue for Start, with a flag for each step, so
// a repeated call does only what is missing. After an object is switched off and on again, awoken_
// is still set and enableCalled_ is not: OnEnable runs again, Awake does not.
void ObjectModel::BringAlive(Component& c) {
  GameObject& obj = *c.owner_;
  if (!IsLive(obj) || c.destroyPending_) return;
  if (!c.awoken_) {
    // Set before the call, so that a nested BringAlive, for example from SetActive inside Awake,
    // does not run Awake a second time.
    c.awoken_ = true;
    c.Awake();
    if (!IsLive(obj)) return;  // Awake may deactivate its own object
  }
  if (c.enabled_ && !c.enableCalled_) {
    c.enableCalled_ = true;
    c.OnEnable();
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      obj.GetWorld().startQueue_.emplace_back(&c);
    }
  }
}

// Returns unless OnEnable was called before, which keeps the two callbacks in pairs. The flag is
// cleared first, so a nested Disable ends at once.
void ObjectModel::Disable(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  // Routines stop before OnDisable, so this stop does not reach any that OnDisable starts.
  c.GetWorld()->Routines().StopAll(c.Id());
  c.OnDisable();
}

void ObjectModel::RefreshActivity(GameObject& obj) {
  // A callback below may destroy an object the walk has still to visit: it goes once the walk
  // has ended.
  World& world = obj.GetWorld();
  world.HoldDestroys();
  RefreshActivityHeld(obj);
  world.ReleaseDestroys();
}

// Combines the object's own flag with the parent's state, which is already up to date, and stops
// where nothing changes. If a parent goes inactive, a child that was active gets true && false =
// false and is switched off; a child that was off by itself stays false, and its subtree is not
// visited.
void ObjectModel::RefreshActivityHeld(GameObject& obj) {
  Transform* parent = obj.transform_.Parent();
  bool now = obj.activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
  if (now == obj.activeInHierarchy_) return;
  // Stored before the callbacks, because BringAlive reads it through IsLive and the children
  // derive their own state from it.
  obj.activeInHierarchy_ = now;
  if (now) {
    // Components of this object first, then the children, in order; nothing that is going comes
    // alive.
    for (std::size_t i = 0; i < obj.components_.size(); ++i)
      if (!obj.destroyPending_ && !obj.components_[i]->destroyPending_)
        BringAlive(*obj.components_[i]);
  } else {
    // Counted by index with the size read afresh, since OnDisable may add a component and the
    // iterators of a range loop would not survive the vector growing.
    for (std::size_t i = 0; i < obj.components_.size(); ++i) Disable(*obj.components_[i]);
  }
  auto children = obj.transform_.Children();  // a callback may re-parent
  for (Transform* child : children) RefreshActivityHeld(child->GetGameObject());
}

// Lists parents before their children: A with children B and C, and D below B, gives A, B, D, C.
// DestroyObjectNow relies on this order when it goes backwards.
void ObjectModel::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform_.Children()) CollectSubtree(child->GetGameObject(), out);
}

void ObjectModel::NotifyParentChanged(GameObject& obj) {
  for (std::size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    // AddComponent sets parentHook_ only for types that do not merely inherit the callback, so the
    // others are passed over without a call.
    if (c.parentHook_ && !c.destroyPending_) c.OnTransformParentChanged();
  }
  for (Transform* child : obj.transform_.children_) NotifyParentChanged(child->GetGameObject());
}

// Marks the whole subtree and not just the root, since RefreshActivityHeld checks each object's
// own flag before it wakes components.
void ObjectModel::MarkDestroyPending(GameObject& obj) {
  obj.destroyPending_ = true;
  for (Transform* child : obj.transform_.Children()) MarkDestroyPending(child->GetGameObject());
}

void ObjectModel::DestroyComponentNow(Component& c) {
  GameObject& obj = *c.owner_;
  c.destroyPending_ = true;
  // Lookups skip a pending component, so cached results have to expire now, before the callbacks,
  // and again once it has left the list.
  obj.ComponentsChanged();
  Disable(c);
  // A component whose Awake never ran gets no OnDestroy either.
  if (c.awoken_) c.OnDestroy();
  Unregister(obj.GetWorld(), c);
  auto& list = obj.components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &c) {
      // Moved out before the erase, so that the component's destructor runs at the end of this
      // block, when the list is whole again and the version has changed.
      std::unique_ptr<Component> doomed = std::move(*it);
      list.erase(it);
      obj.ComponentsChanged();
      break;
    }
  }
}

// Goes over the subtree in passes: mark and note ids, disable, call OnDestroy, then free. The pass
// that disables is over before the one with OnDestroy begins.
void ObjectModel::DestroyObjectNow(GameObject& root) {
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  std::vector<ObjectId> ids;
  for (GameObject* obj : subtree) {
    obj->destroyPending_ = true;
    ids.push_back(obj->Id());
  }
  for (GameObject* obj : subtree)
    for (std::size_t i = 0; i < obj->components_.size(); ++i) Disable(*obj->components_[i]);
  for (GameObject* obj : subtree)
    for (std::size_t i = 0; i < obj->components_.size(); ++i) {
      Component& c = *obj->components_[i];
      c.destroyPending_ = true;
      if (c.awoken_) c.OnDestroy();
    }
  // Callbacks may have destroyed or moved parts already; work from the ids.
  if (!ObjectTable::Resolve(root.Id())) return;
  // Only the root stands in a list outside the subtree; the links inside it are cut below.
  std::erase(*root.transform_.SiblingList(), &root.transform_);
  // Backwards, so that children are freed before their parents. An id that no longer resolves
  // belongs to an object that is already gone.
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    auto* obj = static_cast<GameObject*>(ObjectTable::Resolve(*it));
    if (!obj) continue;
    for (auto& c : obj->components_) Unregister(obj->GetWorld(), *c);
    obj->transform_.children_.clear();
    obj->transform_.parent_ = nullptr;
    Scene& owner = *obj->scene_;
    std::size_t index = obj->storageIndex_;
    // Removes the object without shifting the others: the last one fills the gap and takes over
    // its index. With five objects, removing index 1 moves the one at 4 to 1. The doomed pointer
    // frees the object at the end of the pass, when the storage is consistent again.
    std::unique_ptr<GameObject> doomed = std::move(owner.objects_[index]);
    if (index + 1 != owner.objects_.size()) {
      owner.objects_[index] = std::move(owner.objects_.back());
      owner.objects_[index]->storageIndex_ = index;
    }
    owner.objects_.pop_back();
  }
}

void ObjectModel::MoveToScene(GameObject& obj, Scene& scene) {
  if (obj.scene_ == &scene) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(obj, subtree);
  // Ownership moves with the same fill-the-gap step, while the objects keep their addresses.
  // scene_ and storageIndex_ must change with it, since DestroyObjectNow finds an object's slot
  // through them.
  for (GameObject* o : subtree) {
    Scene& from = *o->scene_;
    std::size_t index = o->storageIndex_;
    std::unique_ptr<GameObject> moving = std::move(from.objects_[index]);
    if (index + 1 != from.objects_.size()) {
      from.objects_[index] = std::move(from.objects_.back());
      from.objects_[index]->storageIndex_ = index;
    }
    from.objects_.pop_back();
    o->scene_ = &scene;
    o->storageIndex_ = scene.objects_.size();
    scene.objects_.push_back(std::move(moving));
  }
}

// ---------------------------------------------------------------------------------------------
// Destroy and Instantiate

void ObjectModel::Destroy(GameObject& object, float delaySeconds) {
  World& world = object.GetWorld();
  if (delaySeconds > 0.0f) {
    // The object is not marked yet and stays usable until its time comes. At scaled time 10, a
    // delay of 2 makes it due at 12.
    world.delayedDestroys_.push_back({object.Id(), world.GetTime().ScaledTime() + delaySeconds});
    return;
  }
  if (object.IsDestroyPending()) return;
  // Marked before queueing, so that a second request returns above and the id is not queued twice.
  ObjectModel::MarkDestroyPending(object);
  world.destroyQueue_.push_back(object.Id());
  // If destroys need not wait, the queue is processed before this returns, and the caller's
  // reference may then be dead.
  if (!world.DestroysWait()) world.ProcessDestroys();
}

void ObjectModel::Destroy(Component& component, float delaySeconds) {
  World& world = *component.GetWorld();
  if (delaySeconds > 0.0f) {
    world.delayedDestroys_.push_back({component.Id(), world.GetTime().ScaledTime() + delaySeconds});
    return;
  }
  if (component.IsDestroyPending()) return;
  world.destroyQueue_.push_back(component.Id());
  if (!world.DestroysWait()) world.ProcessDestroys();
}

void Destroy(GameObject& object, float delaySeconds) { ObjectModel::Destroy(object, delaySeconds); }
void Destroy(Component& component, float delaySeconds) {
  ObjectModel::Destroy(component, delaySeconds);
}
void DestroyImmediate(GameObject& object) { ObjectModel::DestroyObjectNow(object); }
GameObject& Instantiate(const GameObject& original, Transform* parent) {
  return ObjectModel::Instantiate(original, parent);
}

// Builds the copy in steps: objects, links between them, component copies, owners, place in the
// scene. Activity is refreshed last, so no Awake or OnEnable of the copy runs while it is half
// built.
GameObject& ObjectModel::Instantiate(const GameObject& original, Transform* parent) {
  Scene& scene = parent ? parent->GetGameObject().GetScene() : original.GetScene();
  auto& source = const_cast<GameObject&>(original);
  std::vector<GameObject*> subtree;
  ObjectModel::CollectSubtree(source, subtree);

  // Create the objects first (inactive in spirit: the root is attached last) and reserve the
  // identities of the component copies, so that handles can be redirected while copying.
  std::unordered_map<std::uint64_t, ObjectId> map;
  std::unordered_map<const GameObject*, GameObject*> copies;
  std::vector<std::pair<Component*, ObjectId>> componentIds;
  for (GameObject* src : subtree) {
    auto copy = std::make_unique<GameObject>(scene, src->Name());
    GameObject* raw = copy.get();
    raw->tag_ = src->tag_;
    raw->layer_ = src->layer_;
    raw->activeSelf_ = src->activeSelf_;
    // The field starts out true, and RefreshActivity stops where the state is unchanged; without
    // this reset the components of an active copy would never be woken.
    raw->activeInHierarchy_ = false;
    raw->transform_.localPosition_ = src->transform_.localPosition_;
    raw->transform_.localRotation_ = src->transform_.localRotation_;
    raw->transform_.localScale_ = src->transform_.localScale_;
    raw->storageIndex_ = scene.objects_.size();
    scene.objects_.push_back(std::move(copy));
    copies[src] = raw;
    map[Key(src->Id())] = raw->Id();
    for (auto& c : src->components_) {
      if (c->IsDestroyPending()) continue;
      ObjectId reserved = ObjectTable::Reserve();
      map[Key(c->Id())] = reserved;
      componentIds.emplace_back(c.get(), reserved);
    }
  }
  // Needs a copy of every source object, hence a second loop. Siblings are appended in source
  // order and so keep it.
  for (GameObject* src : subtree) {
    if (src == &source) continue;
    GameObject* copy = copies[src];
    GameObject* copyParent = copies[&src->transform_.Parent()->GetGameObject()];
    copy->transform_.parent_ = &copyParent->transform_;
    copyParent->transform_.children_.push_back(&copy->transform_);
  }
  GameObject& root = *copies[&source];

  std::vector<std::pair<GameObject*, std::unique_ptr<Component>>> made;
  {
    CloneContext context(map);
    for (auto& [src, reserved] : componentIds) {
      // AddComponent provides a cloner only for copy-constructible types. Without one the reserved
      // id is given back and the rest of the copy goes on.
      if (!src->cloner_) {
        Log::Error(Log::Cat("Component on \"", src->GetGameObject().Name(),
                            "\" cannot be copied and was left out of the copy"));
        ObjectTable::Release(reserved);
        continue;
      }
      std::unique_ptr<Component> copy = src->cloner_(*src);
      // AddComponent normally fills these fields, but a copy does not pass through it. Carrying
      // the cloner over lets the copy be copied in turn.
      copy->cloner_ = src->cloner_;
      copy->hooks_ = src->hooks_;
      copy->typeId_ = src->typeId_;
      copy->parentHook_ = src->parentHook_;
      copy->id_ = reserved;
      ObjectTable::Bind(reserved, copy.get());
      made.emplace_back(copies[&src->GetGameObject()], std::move(copy));
    }
  }
  World& world = scene.GetWorld();
  for (auto& [obj, component] : made) {
    component->owner_ = obj;
    ObjectModel::Register(world, *component);
    obj->components_.push_back(std::move(component));
    obj->ComponentsChanged();
  }

  if (parent) {
    root.transform_.parent_ = parent;
    parent->children_.push_back(&root.transform_);
  } else {
    scene.roots_.push_back(&root.transform_);
  }
  root.transform_.MarkDirty();
  // The root has its real parent now, so under an inactive parent the copy stays asleep.
  ObjectModel::RefreshActivity(root);
  return root;
}

GameObject& Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
  GameObject& copy = Instantiate(original, parent);
  // Set after the copy is complete: an Awake or OnEnable that ran during the copying saw the
  // original's local pose.
  copy.GetTransform().SetPositionAndRotation(position, rotation);
  return copy;
}

}  // namespace engine
