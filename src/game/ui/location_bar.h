#pragma once
// The strip of the current location: five level dots with their level numbers, a fill up to the
// current level's dot and the location's picture. Locations are LEVELS_IN_LOCATION consecutive
// levels, their pictures cycle in threes. GoToNextLevel() animates the step to the level that
// "current_level" holds by then: along the strip, or, at the first level of a new location,
// through "New location!!!" to the new location's first dot, picture and numbers.
//
// The fill follows the dots' layout each frame while no step is animating.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace UI {

class LocationBar : public engine::Component {
 public:
  static constexpr int LEVELS_IN_LOCATION = 5;
  static constexpr int LOCATION_PICTURES = 3;
  static constexpr const char* NEW_LOCATION_TEXT = "New location!!!";
  static constexpr float STEP_TIME = 1;
  static constexpr float DEBUG_REPLAY_TIME = 2.5f;

  static void Fields(engine::FieldList<LocationBar>& f) {
    f.Add("_barRect", &LocationBar::_barRect);
    f.Add("_progress", &LocationBar::_progress);
    f.Add("_newLocationText", &LocationBar::_newLocationText);
    f.Add("_levelPoints", &LocationBar::_levelPoints);
    f.Add("_levelName", &LocationBar::_levelName);
    f.Add("_icons", &LocationBar::_icons);
    f.Add("_debugAnim", &LocationBar::_debugAnim);
  }

  // Index of a level among the dots of its location, 0..4.
  static int PlaceInLocation(int level);
  // Which of the pictures a level's location shows, 0..2.
  static int LocationPicture(int level);

  // Called by the win panel once "current_level" holds the next level.
  void GoToNextLevel();
  // How far the fill reaches to stand at the dot of that index (1 past the last dot).
  float GetFillForIndex(int index) const;

  int CurrentLevel() const { return _currentLevel; }
  bool IsAnimating() const { return _isAnimating; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void AnimToNextLevel();
  void SetIcon();
  void SetLevelsName();
  void ShowNewLocation();
  void OnNewLocationShown();
  engine::Routine DebugReplay();

  engine::Handle<engine::RectTransform> _barRect;
  engine::Handle<engine::Image> _progress;
  engine::Handle<engine::Text> _newLocationText;
  std::array<engine::Handle<engine::RectTransform>, LEVELS_IN_LOCATION> _levelPoints;
  std::array<engine::Handle<engine::Text>, LEVELS_IN_LOCATION> _levelName;
  std::vector<engine::Handle<engine::GameObject>> _icons;
  bool _debugAnim = false;
  int _currentLevel = 1;
  bool _isAnimating = false;
};

}  // namespace UI
