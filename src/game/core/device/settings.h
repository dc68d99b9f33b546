#pragma once
// The laboratory's settings panel: one volume slider for every sound, a mute switch (on while
// muted), a vibration switch (on while vibration is off) and the store page to rate the game. It
// slides in over the laboratory and hides the mixer's controls while it is open; closing it
// writes the save document.
//
// The mute switch and the slider drive each other: the slider at 0 turns mute on and any other
// value turns it off; switching mute on puts the slider at 0 and off at 0.5. Each guard keeps the
// change it started from coming back to it.
//
// The scene builds the pieces and sets them as the fields below; the mixer's controls come through
// SetMixerControls so that the panel does not depend on the laboratory.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Graphic;
class Image;
class RectTransform;
class Slider;
class Toggle;
}  // namespace engine

namespace Core::Tools {

class Settings : public engine::Component {
 public:
  static constexpr engine::Color ON_COLOR{0.78f, 0.78f, 0.78f, 1};   // grey
  static constexpr engine::Color OFF_COLOR{0.25f, 0.79f, 0.95f, 1};  // blue
  static constexpr float COLOR_DURATION = 0.2f;
  static constexpr float UNMUTED_VOLUME = 0.5f;
  static constexpr float SLIDE_DURATION = 0.5f;
  static constexpr float FADE_ALPHA = 0.9f;
  static constexpr float SHOWN_X = 0;
  static constexpr float HIDDEN_X = 1500;
  static constexpr const char* SWITCH_SOUND = "interface_turn";

  // Scene-set fields, each under its member's name; set before the panel comes alive.
  static void Fields(engine::FieldList<Settings>& f);
  // What hides and shows the mixer's controls (the mixer's HideUI and ShowUI).
  void SetMixerControls(std::function<void()> hideUI, std::function<void()> showUI);

  void Open();
  void Close();
  // Opens the game's store page (the core settings' storePageUrl) on the device.
  void RateMe();

  bool IsOpen() const { return _isOpen; }

  void Start() override;
  void OnDestroy() override;

 private:
  void OnMusicToggleChanged(bool muted);
  void OnVibroToggleChanged(bool vibrationOff);
  void OnVolumeChanged(float volume);
  void ColorSwitch(engine::Toggle& toggle, bool on);
  void KillTweens();
  // The panel's own canvas group (when it has one) lets taps through while the panel is closed.
  void TakeTaps(bool take);

  std::function<void()> _hideMixerUI;
  std::function<void()> _showMixerUI;
  engine::Handle<engine::Image> _fade;           // dims the laboratory behind the panel
  engine::Handle<engine::RectTransform> _panel;  // slides between HIDDEN_X and SHOWN_X
  engine::Handle<engine::Toggle> _musicToggle;
  engine::Handle<engine::Toggle> _vibroToggle;
  engine::Handle<engine::Slider> _volumeSlider;
  bool _fromMusicToggle = false;
  bool _fromVolumeSlider = false;
  bool _isOpen = false;
  engine::EventToken _musicToken, _vibroToken, _volumeToken;
};

}  // namespace Core::Tools
