/*
 * Carries one sound through a single use: Init resets the emitter, the setters configure it, Play
 * starts a routine, and Stop ends the use. For a non-looping sound that routine waits for the end,
 * runs the callbacks and calls Stop itself. Stop marks the player released and raises
 * OnNeedDestroy, on which the controller replaces it. From then on the configuring calls return at
 * once, so a stale pointer cannot disturb the next user of the shared emitter.
 */
#include "game/core/audio/audio_player.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/device/core_settings.h"

namespace Core::Audio {

engine::AudioSource* AudioPlayer::Emitter() const { return _audioSource.Get(); }

AudioPlayer& AudioPlayer::Init(engine::ClipRef clip) {
  if (_released) return *this;
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  if (!source) source = &GetGameObject().AddComponent<engine::AudioSource>();
  // Must be set before the setters below, which reach the emitter through this handle and skip it
  // while the handle is empty.
  _audioSource = source;
  _onComplete.clear();
  source->SetPlayOnAwake(false);
  source->Stop();
  // The defaults go through the setters rather than the fields so that the emitter, which still
  // has the previous use's loop, spatial and distance settings, is reset too.
  SetGroup(AudioGroup::Sound);
  SetLoop(false);
  SetCustomVolume(1);
  SetSource(SourceType::Type2D);
  SetTarget(nullptr);
  SetMinDistance(0);
  SetMaxDistance(0);
  source->SetClip(std::move(clip));
  UpdateVolume();
  return *this;
}

AudioPlayer& AudioPlayer::SetGroup(AudioGroup group) {
  if (_released) return *this;
  _group = group;
  UpdateVolume();
  return *this;
}

AudioPlayer& AudioPlayer::SetCustomVolume(float volume) {
  if (_released) return *this;
  _customVolume = volume;
  UpdateVolume();
  return *this;
}

AudioPlayer& AudioPlayer::SetLoop(bool loop) {
  if (_released) return *this;
  _isLoop = loop;
  if (engine::AudioSource* source = Emitter()) source->SetLoop(loop);
  UpdateVolume();
  return *this;
}

AudioPlayer& AudioPlayer::SetSource(SourceType type) {
  if (_released) return *this;
  _sourceType = type;
  // Positional sources fall off linearly from full gain at the emitter to silence at the
  // maximum distance; flat ones are heard alike everywhere.
  if (engine::AudioSource* source = Emitter()) source->SetSpatial(type == SourceType::Type3D);
  UpdateVolume();
  return *this;
}

AudioPlayer& AudioPlayer::SetTarget(engine::Transform* target) {
  if (_released) return *this;
  // Held as a handle to the object, so a target destroyed while the sound plays reads as null
  // instead of dangling.
  _target = target ? &target->GetGameObject() : nullptr;
  UpdateVolume();
  return *this;
}

AudioPlayer& AudioPlayer::SetMinDistance(float distance) {
  if (_released) return *this;
  if (engine::AudioSource* source = Emitter()) source->SetMinDistance(distance);
  UpdateVolume();
  return *this;
}

AudioPlayer& AudioPlayer::SetMaxDistance(float distance) {
  if (_released) return *this;
  if (engine::AudioSource* source = Emitter()) source->SetMaxDistance(distance);
  UpdateVolume();
  return *this;
}

AudioPlayer& AudioPlayer::OnComplete(std::function<void()> callback) {
  if (_released) return *this;
  _onComplete.push_back(std::move(callback));
  return *this;
}

AudioPlayer& AudioPlayer::Play(float delay) {
  if (_released) return *this;
  engine::AudioSource* source = Emitter();
  // During a delay the emitter is not playing yet, so a repeated call gets past this test and
  // restarts the wait below.
  if (!source || source->IsPlaying()) return *this;
  // A second Play during the delay of the first starts over instead of playing twice.
  if (_playRoutine.IsRunning()) StopRoutine(_playRoutine);
  _playRoutine = StartRoutine(PlayRoutine(delay));
  return *this;
}

engine::Routine AudioPlayer::PlayRoutine(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  // Looked up again after the wait, because the emitter may have been destroyed meanwhile.
  engine::AudioSource* source = Emitter();
  if (!source) co_return;
  source->Play();
  // The routine ends here for a looping sound, so the callbacks are never reached and the player
  // stays busy until Stop is called.
  if (_isLoop) co_return;  // plays until stopped
  // The end is checked from the next frame on, so the release always happens inside a frame,
  // never within Play itself.
  co_await engine::NextFrame{};
  co_await engine::WaitWhile{[this] {
    engine::AudioSource* emitter = Emitter();
    return emitter && emitter->IsPlaying();
  }};
  // Moved to a local list first, so a callback that calls OnComplete on this player cannot
  // invalidate the loop.
  auto callbacks = std::move(_onComplete);
  _onComplete.clear();
  for (auto& callback : callbacks)
    if (callback) callback();
  Stop();  // releases this player: nothing of it may be touched after this
}

void AudioPlayer::Stop() {
  if (_released) return;
  // Set before anything else, so a second or nested Stop returns at once and OnNeedDestroy is
  // raised a single time.
  _released = true;
  if (engine::AudioSource* source = Emitter()) {
    source->Stop();
    source->SetClip(nullptr);
  }
  // Cancels a start still waiting for its delay, which would otherwise play on an emitter already
  // handed to the replacement.
  if (_playRoutine) StopRoutine(_playRoutine);
  // Must stay last: the controller destroys this player in response, possibly before Raise
  // returns.
  OnNeedDestroy.Raise(*this);
}

// The three factors multiply without clamping: custom 0.5, stored 0.8 and base 1 give 0.4.
// SetVolume in the controller calls this to change sounds already playing.
void AudioPlayer::UpdateVolume() {
  engine::AudioSource* source = Emitter();
  if (!source) return;
  const auto group = static_cast<int>(_group);
  source->SetVolume(_customVolume * AudioController::GetVolume(_group) *
                    Settings::CoreSettings::data().BaseVolume(group));
}

engine::ClipRef AudioPlayer::AudioClip() const {
  engine::AudioSource* source = Emitter();
  return source ? source->Clip() : nullptr;
}

bool AudioPlayer::IsPlaying() const {
  engine::AudioSource* source = Emitter();
  return source && source->Clip() && source->IsPlaying();
}

engine::Transform* AudioPlayer::Target() const {
  engine::GameObject* target = _target.Get();
  return target ? &target->GetTransform() : nullptr;
}

// Follows the target after the frame's updates have moved it. A flat player, or one whose target
// is gone, returns to the root's position. A released player leaves the transform alone, since its
// replacement shares the same object.
void AudioPlayer::LateUpdate() {
  if (_released) return;
  engine::Transform& transform = GetTransform();
  engine::GameObject* target = _target.Get();
  if (_sourceType == SourceType::Type3D && target)
    transform.SetPosition(target->GetTransform().Position());
  else if (transform.LocalPosition() != engine::Vector3(0))
    transform.SetLocalPosition(engine::Vector3(0));
}

}  // namespace Core::Audio
