#pragma once
// Starts every static facade of the game clean, so that scene tests that run the laboratory (and
// the bot that plays it) begin from a fresh install whatever ran before them.

#include "game/core/audio/audio_controller.h"
#include "game/core/core_initializer.h"
#include "game/core/device/core_settings.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/core/scenes/scene_loader.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/laboratory/mixer/conveyor.h"
#include "game/progress/monsters_db.h"
#include "game/progress/tutorial.h"
#include "game/progress/wallet.h"

inline void ResetGameStatics() {
  Core::SceneManagement::CustomSceneLoader::Reset();
  Core::SceneManagement::SceneLoader::Reset();
  Core::Audio::AudioController::Reset();
  Core::Localization::LocalizationManager::Reset();
  Core::Services::RewardedAdService::Reset();
  Core::CoreInitializer::Reset();
  Core::Settings::CoreSettings::Reset();
  Core::Tools::Saves::SaveManager::Reset();
  Core::Tools::BufferManager::Clear();
  MonstersDB::Reset();
  ::Tutorial::Reset();
  Wallet::Reset();
  Labaratory::MainComputer::Conveyor::Reset();
}
