#pragma once
// The offer to unlock a locked level: its price in gold, or a rewarded advert. While it is open
// the map does not scroll.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Map {

class CameraMoving;
class LevelButon;

class UnlockLevelPanel : public engine::Component {
 public:
  // The panel's anchored y: above the screen, on it, below it.
  static constexpr float ABOVE = 2000;
  static constexpr float ON = 0;
  static constexpr float BELOW = -2000;
  static constexpr float SLIDE_TIME = 0.6f;
  static constexpr float FADE_TIME = 0.5f;
  static constexpr float FADE_ALPHA = 0.5f;

  // Scene-set fields, each under its member's name.
  static void Fields(engine::FieldList<UnlockLevelPanel>& f);

  // Opens the offer for the level.
  void TryUnlock(LevelButon& level);
  // Pays the level's price; short of gold only the wallet's no-money signal follows and the
  // panel stays open.
  void Buy();
  // Unlocks the level for a watched advert.
  void Rewarded();
  void Close();

  bool IsOpen() const { return _open; }
  LevelButon* Level() const;

  void OnDestroy() override;

 private:
  void UnlockAndClose();
  void SetScrolling(bool enabled);

  engine::Handle<engine::RectTransform> _panel;
  engine::Handle<engine::Image> _fade;
  engine::Handle<engine::Text> _price;
  engine::Handle<CameraMoving> _cameraMoving;
  engine::Handle<LevelButon> _levelButon;
  bool _open = false;
  engine::Tween _fadeTween, _slideTween;
};

// On a level's lock button: a tap offers the unlock of its level.
class UnlockLevelButton : public engine::Component {
 public:
  void TryUnlock();
};

}  // namespace Map
