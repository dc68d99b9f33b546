/*
 * Starts the looping intro music and the background load of the next scene, then waits for a way
 * out. Both the key polled in Update and the intro's last callback lead to LoadNextScene, which
 * acts once.
 */
#include "game/splash/splash_cat_scene.h"

#include "engine/input/input.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/progress/save_keys.h"

namespace Splash {

using Core::Audio::AudioController;
using Core::Audio::AudioGroup;

void SplashCatScene::Start() {
  // One music track at a time.
  for (Core::Audio::AudioPlayer* playing : AudioController::FindPlayers(AudioGroup::Music))
    if (!playing->IsFree()) playing->Stop();
  // Created after the loop above, which would otherwise find this track in the Music group and
  // stop it too.
  if (Core::Audio::AudioPlayer* music = AudioController::CreatePlayer(MUSIC)) {
    music->SetGroup(AudioGroup::Music).SetCustomVolume(MUSIC_VOLUME).SetLoop(true).Play();
    _music = music;
  }
  Core::SceneManagement::CustomSceneLoader::StartPreloading(NEXT_SCENE);
}

void SplashCatScene::Update() {
  if (engine::Input::GetKeyUp(SKIP_KEY)) LoadNextScene();
}

void SplashCatScene::PlayAttack() {
  if (Core::Audio::AudioPlayer* swing = AudioController::CreatePlayer(ATTACK_SOUND)) swing->Play();
}

void SplashCatScene::LoadNextScene() {
  if (_left) return;
  _left = true;
  // Stored before the activation, so the value is already there when the next scene comes up.
  Core::Tools::BufferManager::Add(BufferKeys::IS_FIRST_START.name, true);
  Core::SceneManagement::CustomSceneLoader::ActivateScene();
}

}  // namespace Splash
