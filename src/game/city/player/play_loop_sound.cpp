/*
 * Ties a looping 3D sound to the object's enabled state: OnEnable requests a player and starts it,
 * and OnDisable stops that same player through _player and forgets it.
 */
#include "game/city/player/play_loop_sound.h"

#include "engine/core/game_object.h"
#include "game/core/audio/audio_controller.h"

namespace Game::Player {

void PlayLoopSound::OnEnable() {
  Core::Audio::AudioPlayer* player = Core::Audio::AudioController::CreatePlayer(_soundName);
  if (!player) return;
  player->SetSource(Core::Audio::SourceType::Type3D)
      .SetTarget(&GetTransform())
      .SetLoop(true)
      .SetMaxDistance(MAX_DISTANCE)
      .SetCustomVolume(VOLUME)
      .Play();
  // Stays unset when no player was given, which OnDisable tolerates.
  _player = player;
}

void PlayLoopSound::OnDisable() {
  if (Core::Audio::AudioPlayer* player = _player.Get()) player->Stop();
  _player = nullptr;
}

}  // namespace Game::Player
