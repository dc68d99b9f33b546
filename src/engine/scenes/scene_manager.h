#pragma once
// Named scenes made by scene builders, loaded in the background with activation held back, and
// activated, unloaded and replaced on demand.
//
// A load request is built on a later frame (highest priority first, one scene per frame) into a
// scene that is not live yet; while activation is held back it waits there, fully built. Once
// activation is allowed the scene comes alive (every Awake and OnEnable, then the first Starts on
// the next step). A load that replaces all scenes unloads every other scene, and abandons every
// other pending load, as it activates.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

namespace detail {
struct LoadState {
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Single;
  int priority = 0;
  bool allowActivation = true;
  bool built = false;
  bool done = false;
  bool failed = false;
  bool abandoned = false;
  Scene* scene = nullptr;
  std::uint64_t order = 0;
};
}  // namespace detail

// The caller's view of one load. Empty operations (a refused load) are done and failed.
class AsyncOperation {
 public:
  AsyncOperation() = default;
  bool IsDone() const { return !state_ || state_->done || state_->abandoned; }
  bool Failed() const { return !state_ || state_->failed || state_->abandoned; }
  bool IsBuilt() const { return state_ && state_->built; }
  // 0 until built, 0.9 while built and held back, 1 once activated.
  float Progress() const;
  bool AllowSceneActivation() const { return state_ && state_->allowActivation; }
  void SetAllowSceneActivation(bool allow) {
    if (state_) state_->allowActivation = allow;
  }
  int Priority() const { return state_ ? state_->priority : 0; }
  const std::string& SceneName() const;
  Scene* GetScene() const { return state_ ? state_->scene : nullptr; }
  explicit operator bool() const { return static_cast<bool>(state_); }

 private:
  friend class SceneManager;
  explicit AsyncOperation(std::shared_ptr<detail::LoadState> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::LoadState> state_;
};

class SceneManager : public Subsystem {
 public:
  explicit SceneManager(World& world) : world_(world) {}

  // The scene manager of World::Current(), or nullptr.
  static SceneManager* Current();

  // Registers a builder; the registration order is the scene's position in the game's list.
  void Register(std::string name, SceneBuilder builder);
  bool Has(std::string_view name) const;
  // Position in the game's scene list, or -1.
  int BuildIndexOf(std::string_view name) const;
  std::string NameAt(int buildIndex) const;
  std::size_t Count() const { return builders_.size(); }

  // Builds and activates at once, outside the frame (start-up, tests). Returns nullptr and logs an
  // error for an unknown name.
  Scene* LoadNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Queues a background load. An unknown name logs an error and gives an empty operation.
  AsyncOperation LoadAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single,
                           int priority = 0, bool allowActivation = true);
  AsyncOperation LoadAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single,
                           int priority = 0, bool allowActivation = true);
  // Unloads at the end of the frame (at once outside a frame); the operation is done then.
  void UnloadAsync(Scene& scene);

  Scene* ActiveScene() const { return world_.ActiveScene(); }
  int ActiveSceneBuildIndex() const;
  std::size_t PendingCount() const { return pending_.size(); }

  // Raised when a loaded scene has come alive.
  Event<Scene&> OnSceneLoaded;

  void OnSimulate(World& world) override;

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  const Entry* FindEntry(std::string_view name) const;
  Scene& Build(const Entry& entry, int buildIndex);
  void Activate(detail::LoadState& state);

  World& world_;
  std::vector<Entry> builders_;
  std::vector<std::shared_ptr<detail::LoadState>> pending_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
