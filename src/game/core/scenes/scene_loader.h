#pragma once
// The core loader: loads a named scene on request behind a loading screen that stays up for a
// minimum time, and announces the load through events. Its routines run on the component of the
// object "[SceneLoader]", which survives scene loads.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/static_reset.h"
#include "game/core/scenes/loading_screen.h"

namespace Core::SceneManagement {

// Runs the loader's routines; lives on "[SceneLoader]".
class SceneLoaderBehaviour : public engine::Component {};

class SceneLoader {
 public:
  SceneLoader() = delete;

  static constexpr const char* ROOT_NAME = "[SceneLoader]";
  static constexpr const char* ALREADY_LOADING = "Scene is already loading";

  // Makes "[SceneLoader]" and, when the run is still in the boot scene "Init", loads the first
  // scene of the core settings.
  static void Init();
  // Refused with "Scene is already loading" during a load, and with an error for a scene nobody
  // builds; otherwise announces the load, starts it and writes the save document.
  static void LoadScene(std::string_view scene);
  // Moves the loading screen's opacity linearly to targetValue over duration seconds of frame
  // time (real time: a paused or slowed game still loads).
  static engine::Routine FadeLoadingScreen(float targetValue, float duration);

  static const std::string& CurrentScene() { return _currentScene; }
  static bool IsSceneLoading() { return _isSceneLoading; }
  static LoadingScreen* CurrentLoadingScreen() { return _currentLoadingScreen.Get(); }

  static inline engine::Event<std::string> OnLoadedStart;
  static inline engine::Event<std::string, std::string> OnLoadedComplete;
  static inline engine::Event<bool> OnFadeScreenVisibleChanged;

  // For tests: forget the loader, its events' subscribers and its state.
  static void Reset();

 private:
  static engine::Routine LoadRoutine(std::string scene);
  static LoadingScreen* MakeLoadingScreen(bool random);

  static inline engine::Handle<SceneLoaderBehaviour> _current;
  static inline std::string _currentScene = "Init";
  static inline engine::Handle<LoadingScreen> _currentLoadingScreen;
  static inline bool _isSceneLoading = false;
  static inline const engine::StaticReset _staticReset{&Reset};
};

// Loads its scene through the core loader when its button is clicked.
class LoadSceneButton : public engine::Component {
 public:
  explicit LoadSceneButton(std::string scene = "None") : _scene(std::move(scene)) {}
  void Awake() override;
  void OnDestroy() override;
  const std::string& SceneName() const { return _scene; }

 private:
  std::string _scene;
  engine::EventToken _click;
};

}  // namespace Core::SceneManagement
