/*
 * Registers the listener with the world's AudioSystem while it is enabled.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace engine {

// system_ stays null: the copy is not registered until its own OnEnable.
AudioListener::AudioListener(const AudioListener& other) : Component(other) {}

AudioListener::~AudioListener() {
  if (system_) system_->Remove(*this);
}

void AudioListener::OnEnable() {
  if (World* world = GetWorld())
    if (auto* system = world->Get<AudioSystem>()) system->Add(*this);
}

void AudioListener::OnDisable() {
  if (system_) system_->Remove(*this);
}

}  // namespace engine
