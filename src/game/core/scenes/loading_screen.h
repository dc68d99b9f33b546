#pragma once
// The loading curtain: a full-screen overlay group whose opacity the loaders animate, drawn above
// the loading picture (the main panel). Fading the group in hides whatever is behind it; the
// picture is swapped in or out while the screen is covered, and fading out reveals it.

#include <string>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

namespace Core::SceneManagement {

class LoadingScreen : public engine::Component {
 public:
  engine::CanvasGroup* Fade() const { return _fade.Get(); }
  engine::GameObject* MainPanel() const { return _mainPanel.Get(); }

  // Builds the named loading screen prefab under parent, transparent and with its picture hidden;
  // nullptr (logged) when the prefab is unknown or is no loading screen.
  static LoadingScreen* Instantiate(const std::string& prefab, engine::Transform& parent);

  // Scene-set fields, each under its member's name; the prefab that builds the screen sets them.
  static void Fields(engine::FieldList<LoadingScreen>& f);

  // The overlay's opacity, 0 when the screen has no overlay group.
  float Opacity() const;
  void SetOpacity(float alpha);
  void SetMainPanelShown(bool shown);

 private:
  engine::Handle<engine::CanvasGroup> _fade;
  engine::Handle<engine::GameObject> _mainPanel;
};

// Spins the loading picture's moving element on real time, so it turns even while the game's time
// is slowed or stopped.
class LoadingSpinner : public engine::Component {
 public:
  float degreesPerSecond = -180.0f;
  void Update() override;
};

}  // namespace Core::SceneManagement
