/*
 * Keeps three controls, the stored settings and the panel's slide in step with each other. Start
 * loads each control from its stored value before subscribing to it; from then on its event goes
 * to a handler that writes to AudioController or SaveManager. The mute and volume handlers reach
 * into each other, and two flags, each raised only around such a call, stop a change from going
 * round again. Open and Close share the fade and panel tweens, so both stop those under way before
 * starting new ones.
 */
#include "game/core/device/settings.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/device/core_settings.h"
#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"

namespace Core::Tools {

using Core::Audio::AudioController;
using Core::Audio::AudioGroup;
using Core::Tools::Saves::SaveManager;
namespace tween = engine::tween;

namespace {

void PlaySwitchSound() {
  if (Core::Audio::AudioPlayer* player = AudioController::CreatePlayer(Settings::SWITCH_SOUND))
    player->Play();
}

}  // namespace

void Settings::Fields(engine::FieldList<Settings>& f) {
  f.Add("_fade", &Settings::_fade);
  f.Add("_panel", &Settings::_panel);
  f.Add("_musicToggle", &Settings::_musicToggle);
  f.Add("_vibroToggle", &Settings::_vibroToggle);
  f.Add("_volumeSlider", &Settings::_volumeSlider);
}

void Settings::SetMixerControls(std::function<void()> hideUI, std::function<void()> showUI) {
  _hideMixerUI = std::move(hideUI);
  _showMixerUI = std::move(showUI);
}

void Settings::Start() {
  // The stored values, shown without echoing them back into the store.
  if (engine::Toggle* mute = _musicToggle.Get()) {
    // Mute is read from Music alone, while the slider below shows Sound: with Music at 0 and Sound
    // at 0.5 the switch starts on and the slider at 0.5.
    const bool muted = AudioController::GetVolume(AudioGroup::Music) == 0.0f;
    mute->SetIsOnWithoutNotify(muted);
    if (engine::Graphic* g = mute->TargetGraphic()) g->SetColor(muted ? ON_COLOR : OFF_COLOR);
    _musicToken = mute->OnValueChanged.Subscribe([this](bool on) { OnMusicToggleChanged(on); });
  }
  if (engine::Toggle* vibro = _vibroToggle.Get()) {
    // The store holds whether vibration is on, the switch whether it is off, hence the negation
    // here and in OnVibroToggleChanged.
    const bool off = !SaveManager::GetBool(SaveKeys::VIBRO.name, SaveKeys::VIBRO.defaultValue);
    vibro->SetIsOnWithoutNotify(off);
    if (engine::Graphic* g = vibro->TargetGraphic()) g->SetColor(off ? ON_COLOR : OFF_COLOR);
    _vibroToken = vibro->OnValueChanged.Subscribe([this](bool on) { OnVibroToggleChanged(on); });
  }
  if (engine::Slider* slider = _volumeSlider.Get()) {
    slider->SetValueWithoutNotify(AudioController::GetVolume(AudioGroup::Sound));
    _volumeToken = slider->OnValueChanged.Subscribe([this](float v) { OnVolumeChanged(v); });
  }
}

void Settings::OnDestroy() {
  // The callbacks hold a plain this, so they must be gone before the component is. A control whose
  // handle gives null is skipped.
  if (engine::Toggle* mute = _musicToggle.Get()) mute->OnValueChanged.Unsubscribe(_musicToken);
  if (engine::Toggle* vibro = _vibroToggle.Get()) vibro->OnValueChanged.Unsubscribe(_vibroToken);
  if (engine::Slider* slider = _volumeSlider.Get())
    slider->OnValueChanged.Unsubscribe(_volumeToken);
  KillTweens();
}

// With _fromVolumeSlider set, the slider is the cause, so only the switch's colour changes: no
// sound, and the slider keeps the value it was given.
void Settings::OnMusicToggleChanged(bool muted) {
  if (!_fromVolumeSlider) {
    PlaySwitchSound();
    if (engine::Slider* slider = _volumeSlider.Get()) {
      _fromMusicToggle = true;
      // The volumes follow the slider's new value even when the slider already stood there (a
      // stored Music volume of 0 beside a Sound volume of 0.5 must still be unmuted).
      slider->SetValueWithoutNotify(muted ? 0.0f : UNMUTED_VOLUME);
      // SetValueWithoutNotify raises no event, hence the direct call; _fromMusicToggle makes it
      // return once the volumes are set, before it touches the switch.
      OnVolumeChanged(slider->Value());
      _fromMusicToggle = false;
    }
  }
  if (engine::Toggle* mute = _musicToggle.Get()) ColorSwitch(*mute, muted);
}

void Settings::OnVibroToggleChanged(bool vibrationOff) {
  PlaySwitchSound();
  if (engine::Toggle* vibro = _vibroToggle.Get()) ColorSwitch(*vibro, vibrationOff);
  SaveManager::SetBool(SaveKeys::VIBRO.name, !vibrationOff);
}

void Settings::OnVolumeChanged(float volume) {
  AudioController::SetVolume(AudioGroup::Music, volume);
  AudioController::SetVolume(AudioGroup::Sound, volume);
  AudioController::SetVolume(AudioGroup::Voice, volume);
  if (_fromMusicToggle) return;
  engine::Toggle* mute = _musicToggle.Get();
  if (!mute) return;
  _fromVolumeSlider = true;
  // Moving from 0.3 to 0 turns mute on, and going on to 0.2 turns it off; from 0.3 to 0.2 the
  // switch is already off and is left alone.
  if (volume == 0.0f)
    mute->SetIsOn(true);
  else if (mute->IsOn())
    mute->SetIsOn(false);
  _fromVolumeSlider = false;
}

void Settings::ColorSwitch(engine::Toggle& toggle, bool on) {
  engine::Graphic* graphic = toggle.TargetGraphic();
  if (!graphic) return;
  // A quick second tap would otherwise leave two tweens pulling the colour different ways.
  tween::Kill(*graphic);
  tween::ColorTo(*graphic, on ? ON_COLOR : OFF_COLOR, COLOR_DURATION);
}

void Settings::KillTweens() {
  if (engine::Image* fade = _fade.Get()) tween::Kill(*fade);
  if (engine::RectTransform* panel = _panel.Get()) tween::Kill(*panel);
}

void Settings::TakeTaps(bool take) {
  if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(take);
}

void Settings::Open() {
  if (_hideMixerUI) _hideMixerUI();
  _isOpen = true;
  TakeTaps(true);
  engine::RectTransform* panel = _panel.Get();
  if (panel) panel->GetGameObject().SetActive(true);
  KillTweens();
  if (engine::Image* fade = _fade.Get()) {
    fade->GetGameObject().SetActive(true);
    tween::Fade(*fade, FADE_ALPHA, SLIDE_DURATION);
  }
  if (panel) tween::AnchorPosX(*panel, SHOWN_X, SLIDE_DURATION);
}

void Settings::Close() {
  SaveManager::Save();
  if (_showMixerUI) _showMixerUI();
  _isOpen = false;
  // While it slides away the laboratory under it takes the taps again, not its buttons.
  TakeTaps(false);
  KillTweens();
  engine::Handle<engine::Image> fadeHandle = _fade;
  engine::Handle<engine::RectTransform> panelHandle = _panel;
  // Captures handles, not this or raw pointers, and tests them when it runs, so it does not need
  // the component or its pieces to be there still.
  auto hide = [fadeHandle, panelHandle] {
    if (fadeHandle) fadeHandle->GetGameObject().SetActive(false);
    if (panelHandle) panelHandle->GetGameObject().SetActive(false);
  };
  if (engine::Image* fade = _fade.Get())
    tween::Fade(*fade, 0, SLIDE_DURATION).OnComplete(hide);
  else
    hide();
  if (engine::RectTransform* panel = _panel.Get())
    tween::AnchorPosX(*panel, HIDDEN_X, SLIDE_DURATION);
}

// An empty storePageUrl counts the same as having no device: the error is logged and nothing is
// opened.
void Settings::RateMe() {
  const std::string& url = Core::Settings::CoreSettings::data().storePageUrl;
  auto* device = GetWorld()->Get<engine::Device>();
  if (url.empty() || !device) {
    engine::Log::Error("Settings: the store page can't be opened on this device");
    return;
  }
  device->OpenUrl(url);
}

}  // namespace Core::Tools
