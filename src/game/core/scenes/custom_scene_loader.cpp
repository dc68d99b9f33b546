/*
 * Loads the next scene in the background and swaps it in behind a curtain, or reloads the active
 * scene behind the same curtain. StartPreloading() must have left a pending operation in _handle
 * before ActivateScene() or ReloadCurrentScene() does anything. Both run as routines on a root
 * object that outlives scene changes, and _swapping admits one of them at a time. _isLoading
 * separately guards the preload slot.
 */
#include "game/core/scenes/custom_scene_loader.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "game/core/device/core_settings.h"
#include "game/core/scenes/loading_screen.h"

namespace Core::SceneManagement {

using engine::Log;

namespace {

// The curtain's tweens run on real time: a paused game still changes scenes.
void FadeTo(LoadingScreen& screen, float target, std::function<void()> then) {
  // Without a canvas group there is nothing to fade, but the follow-up still runs at once, so
  // panels and active states end up the same.
  engine::CanvasGroup* group = screen.Fade();
  if (!group) {
    if (then) then();
    return;
  }
  // The tween can outlast the screen, so its callbacks go through a handle and do nothing harmful
  // once the group is destroyed.
  engine::Handle<engine::CanvasGroup> handle(group);
  auto tween = engine::tween::To([handle] { return handle ? handle->Alpha() : 0.0f; },
                                 [handle](float a) {
                                   if (handle) handle->SetAlpha(a);
                                 },
                                 target, CustomSceneLoader::CURTAIN_FADE)
                   .SetTarget(*group)
                   .SetUnscaled();
  if (then) tween.OnComplete(std::move(then));
}

}  // namespace

void CustomSceneLoader::Init() {
  engine::World* world = engine::World::Current();
  if (!world || !world->ActiveScene()) {
    Log::Error("CustomSceneLoader can't start without a running scene");
    return;
  }
  if (_current) return;
  // The root must survive scene changes, since the routine that unloads or replaces the scene runs
  // on its behaviour. It is registered before the screen is made, so without a screen swaps still
  // work, just with no curtain.
  engine::GameObject& root = world->ActiveScene()->CreateObject(ROOT_NAME);
  world->DontDestroyOnLoad(root);
  _current = &root.AddComponent<CustomSceneLoaderBehaviour>();

  LoadingScreen* screen = LoadingScreen::Instantiate(
      Settings::CoreSettings::data().mainLoadingScreen, root.GetTransform());
  if (!screen) return;
  _loadingScreen = screen;
  screen->GetGameObject().SetActive(false);
}

bool CustomSceneLoader::HasPendingPreload() { return _handle && !_handle.IsDone(); }

// One preload at a time: further requests are ignored until a swap or reload clears _isLoading.
// The final false holds the scene back from activating until SwapRoutine() allows it.
void CustomSceneLoader::StartPreloading(std::string_view sceneName) {
  if (_isLoading) return;
  engine::SceneManager* scenes = engine::SceneManager::Current();
  if (!scenes) return;
  engine::AsyncOperation op =
      scenes->LoadAsync(sceneName, engine::LoadSceneMode::Additive, PRELOAD_PRIORITY, false);
  if (op.Failed()) return;  // logged by the scene manager; a later request may still preload
  _handle = op;
  _isLoading = true;
}

void CustomSceneLoader::ActivateScene() {
  if (!HasPendingPreload() || _swapping || !_current) return;
  // Set before the routine starts and cleared at its end, so repeated requests in between are
  // dropped.
  _swapping = true;
  _current->StartRoutine(SwapRoutine());
}

void CustomSceneLoader::ReloadCurrentScene() {
  if (!HasPendingPreload() || _swapping || !_current) return;
  _swapping = true;
  _current->StartRoutine(ReloadRoutine());
}

void CustomSceneLoader::CurtainStep() {
  LoadingScreen* screen = _loadingScreen.Get();
  if (!screen) return;
  screen->GetGameObject().SetActive(true);
  // _swapping is already false while the closing fades run, so a new swap can begin over them; two
  // tweens would then drive the same alpha.
  engine::tween::Kill(*screen->Fade());
  engine::Handle<LoadingScreen> handle(screen);
  // Two fades make one transition: the cover goes opaque, the panel is switched on unseen, then
  // the cover clears to reveal it. ClosingStep() mirrors this and finally deactivates the screen.
  FadeTo(*screen, 1.0f, [handle] {
    if (!handle) return;
    handle->SetMainPanelShown(true);
    FadeTo(*handle, 0.0f, nullptr);
  });
}

void CustomSceneLoader::ClosingStep() {
  LoadingScreen* screen = _loadingScreen.Get();
  if (!screen) return;
  engine::tween::Kill(*screen->Fade());
  engine::Handle<LoadingScreen> handle(screen);
  FadeTo(*screen, 1.0f, [handle] {
    if (!handle) return;
    handle->SetMainPanelShown(false);
    FadeTo(*handle, 0.0f, [handle] {
      if (handle) handle->GetGameObject().SetActive(false);
    });
  });
}

engine::Routine CustomSceneLoader::SwapRoutine() {
  engine::World* world = engine::World::Current();
  // Remembered before activation, as the active scene may be another one afterwards.
  engine::Scene* previous = world ? world->ActiveScene() : nullptr;
  CurtainStep();
  // The waits add up to 0.9 s and are not tied to the fade's completion. If CURTAIN_FADE grows
  // beyond that, the scene changes before the panel is up.
  co_await engine::WaitForSecondsRealtime{0.7f};
  co_await engine::WaitForSecondsRealtime{0.2f};

  _isLoading = false;
  // Works on a copy, because with _isLoading cleared the new scene may already preload its
  // successor into _handle while this routine still waits.
  engine::AsyncOperation op = _handle;
  op.SetAllowSceneActivation(true);
  while (!op.IsDone()) co_await engine::NextFrame{};

  // After a failed load the previous scene stays, so the game is not left without one. It is
  // looked up among the loaded scenes first, as it may have gone during the waits.
  if (previous && world && !op.Failed()) {
    for (engine::Scene* s : world->LoadedScenes())
      if (s == previous) world->UnloadScene(*previous);
  }
  co_await engine::WaitForSecondsRealtime{0.2f};
  ClosingStep();
  _swapping = false;
}

engine::Routine CustomSceneLoader::ReloadRoutine() {
  _isLoading = true;
  CurtainStep();
  co_await engine::WaitForSecondsRealtime{0.7f};
  co_await engine::WaitForSecondsRealtime{0.2f};

  if (engine::SceneManager* scenes = engine::SceneManager::Current()) {
    // Single mode replaces the loaded scenes, so there is no previous scene to unload here.
    engine::AsyncOperation reload =
        scenes->LoadAsync(scenes->ActiveSceneBuildIndex(), engine::LoadSceneMode::Single);
    while (!reload.IsDone()) co_await engine::NextFrame{};
  }
  co_await engine::WaitForSecondsRealtime{0.2f};

  _isLoading = false;
  // Forgets the preload, so another swap or reload needs a new StartPreloading(), which is refused
  // until _isLoading is cleared just above.
  _handle = {};
  ClosingStep();
  _swapping = false;
}

void CustomSceneLoader::Reset() {
  _current.Reset();
  _loadingScreen.Reset();
  _handle = {};
  _isLoading = false;
  _swapping = false;
}

}  // namespace Core::SceneManagement
