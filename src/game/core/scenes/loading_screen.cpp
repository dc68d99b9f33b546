/*
 * Builds the curtain from a prefab and lets its owners read the opacity, set it, and switch the
 * picture on or off. A new screen starts at opacity 0 with its picture off, so the first fade
 * rises from nothing. The setters do nothing when their handle is empty. The spinner works apart
 * from all this and turns itself in its own update.
 */
#include "game/core/scenes/loading_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas_group.h"

namespace Core::SceneManagement {

LoadingScreen* LoadingScreen::Instantiate(const std::string& prefab, engine::Transform& parent) {
  auto* resources = parent.GetGameObject().GetWorld().Get<engine::Resources>();
  if (!resources || prefab.empty()) {
    engine::Log::Error("No loading screen is set: scene changes will show no curtain");
    return nullptr;
  }
  engine::GameObject* made = resources->InstantiatePrefab(prefab, parent);
  if (!made) return nullptr;
  auto* screen = made->GetComponent<LoadingScreen>();
  if (!screen) {
    engine::Log::Error(
        engine::Log::Cat("Loading screen \"", prefab, "\" has no LoadingScreen component"));
    // The object already hangs under parent here, so it is destroyed rather than left there with
    // no owner.
    engine::Destroy(*made);
    return nullptr;
  }
  screen->SetOpacity(0.0f);
  screen->SetMainPanelShown(false);
  return screen;
}

void LoadingScreen::Fields(engine::FieldList<LoadingScreen>& f) {
  f.Add("_fade", &LoadingScreen::_fade);
  f.Add("_mainPanel", &LoadingScreen::_mainPanel);
}

float LoadingScreen::Opacity() const {
  engine::CanvasGroup* fade = _fade.Get();
  return fade ? fade->Alpha() : 0.0f;
}

void LoadingScreen::SetOpacity(float alpha) {
  if (engine::CanvasGroup* fade = _fade.Get()) fade->SetAlpha(alpha);
}

void LoadingScreen::SetMainPanelShown(bool shown) {
  if (engine::GameObject* panel = _mainPanel.Get()) panel->SetActive(shown);
}

void LoadingSpinner::Update() {
  // At the default speed a frame of 0.02 seconds turns it by -3.6 degrees about z.
  GetTransform().Rotate({0, 0, degreesPerSecond * GetTime().UnscaledDeltaTime()});
}

}  // namespace Core::SceneManagement
