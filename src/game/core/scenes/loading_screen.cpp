#include "game/core/scenes/loading_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"

namespace Core::SceneManagement {

void LoadingScreen::Setup(engine::CanvasGroup& fade, engine::GameObject& mainPanel) {
  _fade = &fade;
  _mainPanel = &mainPanel;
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
  GetTransform().Rotate({0, 0, degreesPerSecond * GetTime().UnscaledDeltaTime()});
}

}  // namespace Core::SceneManagement
