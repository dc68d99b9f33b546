/*
 * Runs one game world: owns its scenes, takes each frame through its phases, starts new components
 * and carries out destroys that had to wait. Step() sets inFrame_ for the whole frame; while it is
 * set, or a hold is open, scene unloads and destroys only join queues, which ProcessDestroys()
 * empties. RunStarts() drains its own queue before each update pass. The persistent scene is made
 * first and stays at the front of scenes_, so searches reach it before the others.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object_model.h"

namespace engine {
namespace {
World* currentWorld = nullptr;
}

// Worlds nest: each remembers the one that was current before it, so after A and then B are made,
// ending B makes A current again.
World::World() : previous_(currentWorld) {
  scenes_.push_back(std::make_unique<Scene>(*this, kPersistentSceneName));
  persistent_ = scenes_.back().get();
  persistent_->live_ = true;
  currentWorld = this;
}

World::~World() {
  routines_.StopEverything();
  // Scenes go before the services their components may still point at, with the usual
  // OnDisable and OnDestroy calls so that components can let go of what they registered.
  inFrame_ = true;  // destroys requested from those callbacks wait for the loop below
  // Newest first, so the persistent scene, made first, goes last. The copy of the root list keeps
  // the loop independent of what destroying an object does to roots_.
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
    auto roots = (*it)->roots_;
    for (Transform* root : roots)
      if (ObjectTable::Resolve(root->GetGameObject().Id()))
        ObjectModel::DestroyObjectNow(root->GetGameObject());
  }
  destroyQueue_.clear();
  delayedDestroys_.clear();
  scenes_.clear();
  ownedSubsystems_.clear();
  if (currentWorld == this) currentWorld = previous_;
}

World* World::Current() { return currentWorld; }

Scene& World::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(*this, std::move(name)));
  Scene& scene = *scenes_.back();
  if (!active_) active_ = &scene;
  return scene;
}

Scene* World::FindScene(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->Name() == name && !s->unloading_) return s.get();
  return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (s.get() != persistent_ && !s->unloading_) out.push_back(s.get());
  return out;
}

// A second call for the same scene does nothing, so it is queued only once. Outside a frame and
// with no hold open, the scene is freed before this returns and the reference is dead.
void World::UnloadScene(Scene& scene) {
  if (&scene == persistent_ || scene.unloading_) return;
  scene.unloading_ = true;
  // Components of an unloading scene receive no further updates.
  for (auto& obj : scene.objects_)
    for (auto& c : obj->components_) ObjectModel::Disable(*c);
  if (active_ == &scene) {
    active_ = nullptr;
    for (auto& s : scenes_)
      if (s.get() != persistent_ && !s->unloading_) {
        active_ = s.get();
        break;
      }
  }
  unloadQueue_.push_back(&scene);
  if (!DestroysWait()) ProcessDestroys();
}

void World::RemoveScene(Scene& scene) {
  for (Subsystem* s : subsystems_) s->OnSceneUnloading(*this, scene);
  auto roots = scene.roots_;
  for (Transform* root : roots) {
    if (ObjectTable::Resolve(root->GetGameObject().Id()))
      ObjectModel::DestroyObjectNow(root->GetGameObject());
  }
  std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

void World::DontDestroyOnLoad(GameObject& object) {
  Transform& t = object.GetTransform();
  if (t.Parent()) {
    Log::Error(Log::Cat("DontDestroyOnLoad only works for root objects (\"", object.Name(), "\")"));
    return;
  }
  if (&object.GetScene() == persistent_) return;
  std::erase(object.GetScene().roots_, &t);
  ObjectModel::MoveToScene(object, *persistent_);
  persistent_->roots_.push_back(&t);
  // The callbacks below may ask to destroy objects of this subtree; the hold keeps the raw
  // pointers collected here good until ReleaseDestroys().
  HoldDestroys();
  ObjectModel::RefreshActivityHeld(object);
  // Components that were waiting for their scene to come alive come alive now.
  std::vector<GameObject*> subtree;
  ObjectModel::CollectSubtree(object, subtree);
  for (GameObject* obj : subtree)
    for (std::size_t i = 0; i < obj->components_.size(); ++i)
      if (!obj->IsDestroyPending() && !obj->components_[i]->IsDestroyPending())
        ObjectModel::BringAlive(*obj->components_[i]);
  ReleaseDestroys();
}

GameObject* World::Find(std::string_view nameOrPath) const {
  for (auto& s : scenes_) {
    if (s->unloading_ || !s->live_) continue;
    if (GameObject* found = s->Find(nameOrPath)) return found;
  }
  return nullptr;
}

void World::RequestQuit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  OnApplicationQuit.Raise();
}

void World::RunStarts() {
  // A Start may queue further components, so batches are taken until none is left, each moved out
  // first so that additions cannot disturb the inner loop.
  while (!startQueue_.empty()) {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& handle : queue) {
      Component* c = handle.Get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->enableCalled_) continue;  // re-queued when it is enabled again
      // Set before the call: if Start leads to the component being queued again, the check above
      // skips it.
      c->started_ = true;
      c->Start();
    }
  }
}

void World::ProcessDestroys() {
  const double now = time_.ScaledTime();
  for (std::size_t i = 0; i < delayedDestroys_.size();) {
    // The tolerance absorbs rounding: an object due at 2.0 goes when the clock reads 1.9999999995.
    // After an erase the next entry slides into slot i, so i stays.
    if (delayedDestroys_[i].at <= now + 1e-9) {
      destroyQueue_.push_back(delayedDestroys_[i].id);
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // Callbacks may ask for more destroys or unloads, so both queues are drained in rounds. They
  // hold ids, so an object already gone resolves to null and is skipped.
  while (!destroyQueue_.empty() || !unloadQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (ObjectId id : queue) {
      Object* o = ObjectTable::Resolve(id);
      if (!o) continue;
      if (auto* obj = dynamic_cast<GameObject*>(o))
        ObjectModel::DestroyObjectNow(*obj);
      else if (auto* c = dynamic_cast<Component*>(o))
        ObjectModel::DestroyComponentNow(*c);
    }
    auto unloads = std::move(unloadQueue_);
    unloadQueue_.clear();
    for (Scene* scene : unloads) RemoveScene(*scene);
  }
  // Holes are closed here and not in RunHook(), which walks by index and would miss entries that
  // moved.
  fixedUpdates_.CompactWhenSparse();
  updates_.CompactWhenSparse();
  lateUpdates_.CompactWhenSparse();
}

template <void (Component::*Hook)(), class List>
void World::RunHook(const List& list) {
  // Components added during the pass wait for the next one; removed ones leave holes.
  for (std::size_t i = 0, n = list.Extent(); i < n; ++i) {
    Component* c = list[i];
    if (c && c->started_ && c->enableCalled_) (c->*Hook)();
  }
}

void World::RunFixedSteps() {
  const double step = time_.fixedDeltaTime_;
  // A small tolerance keeps float frame times that add up to whole steps from losing one.
  while (time_.accumulator_ + step * 1e-3 >= step) {
    RunStarts();
    time_.accumulator_ -= step;
    time_.fixedTime_ += step;
    time_.inFixedStep_ = true;
    RunHook<&Component::FixedUpdate>(fixedUpdates_);
    for (Subsystem* s : subsystems_) s->OnFixedStep(*this, static_cast<float>(step));
    routines_.TickFixed();
    time_.inFixedStep_ = false;
  }
}

void World::RunPhase(FramePhase phase) {
  const auto eachSubsystem = [this, phase](void (Subsystem::*hook)(World&)) {
    if (!observer_) {
      for (Subsystem* s : subsystems_) (s->*hook)(*this);
      return;
    }
    for (Subsystem* s : subsystems_) {
      observer_->HookBegan(phase, *s);
      (s->*hook)(*this);
      observer_->HookEnded(phase, *s);
    }
  };
  switch (phase) {
    case FramePhase::Input:
      eachSubsystem(&Subsystem::OnInput);
      break;
    case FramePhase::FixedSteps:
      RunFixedSteps();
      break;
    case FramePhase::Update:
      RunStarts();
      RunHook<&Component::Update>(updates_);
      break;
    case FramePhase::Routines:
      routines_.Tick();
      break;
    case FramePhase::Simulation:
      eachSubsystem(&Subsystem::OnSimulate);
      break;
    case FramePhase::Tweens:
      eachSubsystem(&Subsystem::OnTweens);
      break;
    case FramePhase::LateUpdate:
      // Components that appeared since the Update phase, from a routine or a tween for example,
      // get their Start before their first LateUpdate.
      RunStarts();
      RunHook<&Component::LateUpdate>(lateUpdates_);
      break;
    case FramePhase::Destroys:
      ProcessDestroys();
      break;
    case FramePhase::LateFrame:
      eachSubsystem(&Subsystem::OnLateFrame);
      break;
    case FramePhase::Render:
      eachSubsystem(&Subsystem::OnRender);
      break;
  }
}

void World::Step(float frameTime) {
  inFrame_ = true;
  time_.BeginFrame(frameTime);
  for (std::size_t i = 0; i < kFramePhaseCount; ++i) {
    const auto phase = static_cast<FramePhase>(i);
    if (observer_) observer_->PhaseBegan(phase);
    RunPhase(phase);
    if (observer_) observer_->PhaseEnded(phase);
  }
  // A scene unload asked for in LateFrame or Render comes after this frame's Destroys phase, so it
  // stays queued until ProcessDestroys() next runs.
  inFrame_ = false;
}

}  // namespace engine
