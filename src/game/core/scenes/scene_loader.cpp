/*
 * Init creates a host object that outlives scenes, LoadScene checks a request and starts
 * LoadRoutine on that host, and LoadRoutine drives the curtain, the scene swap and the events in a
 * fixed order. Init has to run first, because LoadScene refuses to work without the host.
 * _isSceneLoading is the lock between requests: LoadScene takes it once its checks pass, and the
 * routine's last step releases it.
 */
#include "game/core/scenes/scene_loader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/scenes/scene_manager.h"
#include "engine/ui/button.h"
#include "game/core/device/core_settings.h"
#include "game/core/save/save_manager.h"
#include "game/core/scenes/loading_screen.h"

namespace Core::SceneManagement {

using engine::Log;

void SceneLoader::Init() {
  engine::World* world = engine::World::Current();
  if (!world || !world->ActiveScene()) {
    Log::Error("SceneLoader can't start without a running scene");
    return;
  }
  if (!_current) {
    engine::GameObject& root = world->ActiveScene()->CreateObject(ROOT_NAME);
    world->DontDestroyOnLoad(root);
    _current = &root.AddComponent<SceneLoaderBehaviour>();
  }
  _currentScene = world->ActiveScene()->Name();
  if (_currentScene == "Init") {
    // Made before the load so that LoadRoutine finds a screen in place and keeps it. Later loads
    // find none and ask for a random one.
    _currentLoadingScreen = MakeLoadingScreen(false);
    LoadScene(Settings::CoreSettings::data().firstScene);
  }
}

LoadingScreen* SceneLoader::MakeLoadingScreen(bool random) {
  SceneLoaderBehaviour* host = _current.Get();
  if (!host) return nullptr;
  const auto& settings = Settings::CoreSettings::data();
  std::string name = settings.mainLoadingScreen;
  // With an empty list the main screen's name stands, so no index is drawn from an empty range.
  if (random && !settings.loadingScreenForRandom.empty()) {
    const auto& list = settings.loadingScreenForRandom;
    name = list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }
  return LoadingScreen::Instantiate(name, host->GetTransform());
}

void SceneLoader::LoadScene(std::string_view scene) {
  if (_isSceneLoading) {
    Log::Error(ALREADY_LOADING);
    return;
  }
  engine::SceneManager* scenes = engine::SceneManager::Current();
  if (!scenes || !scenes->Has(scene)) {
    Log::Error(Log::Cat("Scene \"", scene, "\" couldn't be loaded: no scene has that name"));
    return;
  }
  SceneLoaderBehaviour* host = _current.Get();
  if (!host) {
    Log::Error("SceneLoader.LoadScene before SceneLoader.Init");
    return;
  }
  // Marked before anyone hears of the load, so that a handler of OnLoadedStart that asks for
  // another load is refused instead of starting a second one beside it.
  _isSceneLoading = true;
  // An owned copy, because the view may refer to text that is gone when the routine resumes frames
  // later. LoadRoutine takes its string by value for the same reason.
  std::string name(scene);
  OnLoadedStart.Raise(name);
  host->StartRoutine(LoadRoutine(name));
  Tools::Saves::SaveManager::Save();
}

engine::Routine SceneLoader::FadeLoadingScreen(float targetValue, float duration) {
  LoadingScreen* screen = _currentLoadingScreen.Get();
  if (!screen) co_return;
  engine::Handle<LoadingScreen> handle(screen);
  const float start = screen->Opacity();
  float t = 0.0f;
  const engine::Time& time = screen->GetTime();
  for (;;) {
    // Looked up again after every wait, since the screen can be destroyed while the routine is
    // suspended.
    LoadingScreen* s = handle.Get();
    if (!s) co_return;
    if (t >= duration) {
      s->SetOpacity(targetValue);
      co_return;
    }
    float k = duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
    s->SetOpacity(start + k * (targetValue - start));
    co_await engine::NextFrame{};
    t += time.UnscaledDeltaTime();
  }
}

engine::Routine SceneLoader::LoadRoutine(std::string scene) {
  _isSceneLoading = true;
  Log::Info(Log::Cat("Loading scene \"", scene, "\""));
  const auto& settings = Settings::CoreSettings::data();
  if (!_currentLoadingScreen) _currentLoadingScreen = MakeLoadingScreen(true);

  co_await FadeLoadingScreen(1.0f, settings.fadeDuration);
  // Kept now because _currentScene is overwritten before OnLoadedComplete reports both names.
  std::string fromScene = _currentScene;
  if (auto* screen = _currentLoadingScreen.Get()) screen->SetMainPanelShown(true);
  co_await FadeLoadingScreen(0.0f, settings.fadeDuration);

  OnFadeScreenVisibleChanged.Raise(true);
  engine::AsyncOperation op;
  if (engine::SceneManager* scenes = engine::SceneManager::Current())
    op = scenes->LoadAsync(scene, engine::LoadSceneMode::Single, 0, false);
  // The load runs during this wait with activation held back, so even a scene that is ready early
  // does not replace the old one before the minimum time is up.
  co_await engine::WaitForSecondsRealtime{settings.minimumLoadingScreenLifetime};

  _currentScene = scene;
  op.SetAllowSceneActivation(true);
  while (!op.IsDone()) co_await engine::NextFrame{};

  co_await FadeLoadingScreen(1.0f, settings.fadeDuration);
  if (auto* screen = _currentLoadingScreen.Get()) screen->SetMainPanelShown(false);
  co_await FadeLoadingScreen(0.0f, settings.fadeDuration);

  OnFadeScreenVisibleChanged.Raise(false);
  OnLoadedComplete.Raise(fromScene, scene);
  if (auto* screen = _currentLoadingScreen.Get()) engine::Destroy(screen->GetGameObject());
  _currentLoadingScreen.Reset();
  // Released after the events, so a handler of OnLoadedComplete that asks for another load is
  // still refused.
  _isSceneLoading = false;
}

void SceneLoader::Reset() {
  _current.Reset();
  _currentScene = "Init";
  _currentLoadingScreen.Reset();
  _isSceneLoading = false;
  OnLoadedStart.Clear();
  OnLoadedComplete.Clear();
  OnFadeScreenVisibleChanged.Clear();
}

void LoadSceneButton::Awake() {
  if (auto* button = GetComponent<engine::Button>())
    _click = button->OnClick.Subscribe([scene = _scene] { SceneLoader::LoadScene(scene); });
}

void LoadSceneButton::OnDestroy() {
  if (auto* button = GetComponent<engine::Button>()) button->OnClick.Unsubscribe(_click);
}

}  // namespace Core::SceneManagement
