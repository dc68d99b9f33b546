/*
 * Keeps an ordered list of named scene builders and loads scenes from it, either at once or
 * through a queue of requests. An immediate load builds and activates in one call. A queued one
 * waits in the pending list, is built by the per-frame step and is activated once it is allowed to
 * be. Both paths end in the same activation, where a Single load also unloads the other scenes and
 * abandons the requests still waiting.
 */
#include "engine/scenes/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

// A built scene waiting for activation reports 0.9, so a caller holding activation back can wait
// for that value. An operation without a state, as returned for an unknown scene, reports 0.
float AsyncOperation::Progress() const {
  if (!state_ || state_->failed) return 0.0f;
  if (state_->done) return 1.0f;
  return state_->built ? 0.9f : 0.0f;
}

const std::string& AsyncOperation::SceneName() const {
  static const std::string none;
  return state_ ? state_->name : none;
}

SceneManager* SceneManager::Current() {
  World* world = World::Current();
  return world ? world->Get<SceneManager>() : nullptr;
}

void SceneManager::Register(std::string name, SceneBuilder builder) {
  // Replacing the builder in place keeps the scene's position, and so its build index. New names
  // go to the end.
  for (auto& e : builders_)
    if (e.name == name) {
      e.builder = std::move(builder);
      return;
    }
  builders_.push_back({std::move(name), std::move(builder)});
}

// The pointer leads into the builder list and may dangle once Register adds a new name.
const SceneManager::Entry* SceneManager::FindEntry(std::string_view name) const {
  for (auto& e : builders_)
    if (e.name == name) return &e;
  return nullptr;
}

bool SceneManager::Has(std::string_view name) const { return FindEntry(name) != nullptr; }

int SceneManager::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < builders_.size(); ++i)
    if (builders_[i].name == name) return static_cast<int>(i);
  return -1;
}

// An index out of range gives an empty name, which LoadAsync by index treats as an unknown scene.
std::string SceneManager::NameAt(int buildIndex) const {
  if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= builders_.size()) return {};
  return builders_[static_cast<std::size_t>(buildIndex)].name;
}

int SceneManager::ActiveSceneBuildIndex() const {
  Scene* s = world_.ActiveScene();
  return s ? s->BuildIndex() : -1;
}

Scene& SceneManager::Build(const Entry& entry, int buildIndex) {
  Scene& scene = world_.CreateScene(entry.name);
  // Set before the builder runs, so the builder can already read it from the scene.
  scene.SetBuildIndex(buildIndex);
  entry.builder(scene);
  return scene;
}

Scene* SceneManager::LoadNow(std::string_view name, LoadSceneMode mode) {
  const Entry* entry = FindEntry(name);
  if (!entry) {
    Log::Error(Log::Cat("Scene \"", name, "\" couldn't be loaded: no scene has that name"));
    return nullptr;
  }
  // This state never joins the pending list, so an immediate load does not wait behind queued
  // ones.
  detail::LoadState state;
  state.name = std::string(name);
  state.mode = mode;
  state.scene = &Build(*entry, BuildIndexOf(name));
  state.built = true;
  Activate(state);
  return state.scene;
}

AsyncOperation SceneManager::LoadAsync(std::string_view name, LoadSceneMode mode, int priority,
                                       bool allowActivation) {
  if (!FindEntry(name)) {
    Log::Error(Log::Cat("Scene \"", name, "\" couldn't be loaded: no scene has that name"));
    return {};
  }
  auto state = std::make_shared<detail::LoadState>();
  state->name = std::string(name);
  state->mode = mode;
  state->priority = priority;
  state->allowActivation = allowActivation;
  // Records the request order, which decides activation; priority only decides which scene is
  // built first.
  state->order = nextOrder_++;
  pending_.push_back(state);
  return AsyncOperation(state);
}

AsyncOperation SceneManager::LoadAsync(int buildIndex, LoadSceneMode mode, int priority,
                                       bool allowActivation) {
  std::string name = NameAt(buildIndex);
  if (name.empty()) {
    Log::Error(Log::Cat("Scene number ", buildIndex, " couldn't be loaded: the scene list has ",
                        builders_.size(), " scenes"));
    return {};
  }
  return LoadAsync(name, mode, priority, allowActivation);
}

void SceneManager::UnloadAsync(Scene& scene) { world_.UnloadScene(scene); }

void SceneManager::Activate(detail::LoadState& state) {
  Scene& scene = *state.scene;
  if (state.mode == LoadSceneMode::Single) {
    for (auto& other : pending_) {
      if (other.get() == &state || other->done) continue;
      // Flagged and not erased here, because OnSimulate may be in the middle of its activation
      // loop. It checks the flag before each activation and removes the request at the end.
      other->abandoned = true;
      if (other->scene) world_.UnloadScene(*other->scene);
      other->scene = nullptr;
    }
    for (Scene* loaded : world_.LoadedScenes())
      if (loaded != &scene) world_.UnloadScene(*loaded);
    world_.SetActiveScene(scene);
  } else if (!world_.ActiveScene()) {
    // An additive load takes the active role only when no scene holds it.
    world_.SetActiveScene(scene);
  }
  scene.Activate();
  // Set before the event, so handlers see the load as finished, and a Single load started by a
  // handler does not abandon this one.
  state.done = true;
  OnSceneLoaded.Raise(scene);
}

void SceneManager::OnSimulate(World&) {
  // Build the most urgent request not built yet: one scene per frame.
  detail::LoadState* next = nullptr;
  for (auto& s : pending_) {
    if (s->built || s->abandoned) continue;
    // The strict comparison lets the earlier request win a tie: with priorities 1, 5, 5 the second
    // is built.
    if (!next || s->priority > next->priority) next = s.get();
  }
  if (next) {
    // The entry is there because LoadAsync queues only registered names and Register never removes
    // one.
    const Entry* entry = FindEntry(next->name);
    next->scene = &Build(*entry, BuildIndexOf(next->name));
    next->built = true;
  }
  // Activate, in request order, the built loads that are allowed to.
  std::vector<std::shared_ptr<detail::LoadState>> ready;
  // A scene built just above can be activated in this same call. The copied pointers keep each
  // state alive and leave this list unaffected when a handler queues another load.
  for (auto& s : pending_)
    if (s->built && s->allowActivation && !s->done && !s->abandoned) ready.push_back(s);
  std::sort(ready.begin(), ready.end(), [](auto& a, auto& b) { return a->order < b->order; });
  // Checked again because an earlier activation in this loop may have been a Single load: with a
  // Single and then an Additive request both ready, the second is abandoned by the first.
  for (auto& s : ready)
    if (!s->abandoned) Activate(*s);
  std::erase_if(pending_, [](auto& s) { return s->done || s->abandoned; });
}

}  // namespace engine
