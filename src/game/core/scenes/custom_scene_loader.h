#pragma once
// The game's own loader: preloads the next scene in the background while the current one is
// played, and swaps to it on request behind a short loading curtain. Its routines run on the
// component of "[CustomSceneLoader]", which survives scene loads with its loading screen.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/static_reset.h"
#include "engine/scenes/scene_manager.h"
#include "game/core/scenes/loading_screen.h"

namespace Core::SceneManagement {

// Runs the loader's routines; lives on "[CustomSceneLoader]".
class CustomSceneLoaderBehaviour : public engine::Component {};

class CustomSceneLoader {
 public:
  CustomSceneLoader() = delete;

  static constexpr const char* ROOT_NAME = "[CustomSceneLoader]";
  static constexpr int PRELOAD_PRIORITY = -100;
  static constexpr float CURTAIN_FADE = 0.35f;

  static void Init();
  // Loads the scene beside the current one with activation held back. Ignored while a preload is
  // pending: the first request wins.
  static void StartPreloading(std::string_view sceneName);
  // Swaps to the preloaded scene; nothing without a preload, or while a swap is under way.
  static void ActivateScene();
  // Loads the active scene again, replacing every scene; the pending preload is abandoned.
  static void ReloadCurrentScene();

  static bool IsLoading() { return _isLoading; }
  static bool IsSwapping() { return _swapping; }
  static LoadingScreen* GetLoadingScreen() { return _loadingScreen.Get(); }

  // For tests.
  static void Reset();

 private:
  static engine::Routine SwapRoutine();
  static engine::Routine ReloadRoutine();
  static void CurtainStep();
  static void ClosingStep();
  static bool HasPendingPreload();

  static inline engine::Handle<CustomSceneLoaderBehaviour> _current;
  static inline engine::Handle<LoadingScreen> _loadingScreen;
  static inline engine::AsyncOperation _handle;
  static inline bool _isLoading = false;
  // Set from the start of a swap or reload to its end: a second request meanwhile is ignored.
  static inline bool _swapping = false;
  static inline const engine::StaticReset _staticReset{&Reset};
};

}  // namespace Core::SceneManagement
