/*
 * Gives a derived test a running audio controller fed by real WAV files, with no sound device
 * needed. The constructor writes the clips first, installs the engine services over that folder,
 * loads the saves, supplies settings and language, and starts the controller last. The destructor
 * clears static state before it deletes the folder. Tests share the protected world, preferences
 * and resources, and may add clips through WriteClip.
 */
#pragma once
// A live world with the silent sound backend, in-memory preferences, a headless device and a
// folder of generated clips:
//   Audio/NonLocalizedSounds: Click (0.5 s), Long (1 s), Shared (0.5 s)
//   CoreAudio/LocalizedSounds/English: Shared (0.25 s)
//   CoreAudio/LocalizedSounds/Russian: (empty)
// English and Russian are available, and the base volumes are Music 0.5, Sound 1, Voice 1.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/wav.h"
#include "engine/core/static_reset.h"
#include "engine/device/headless_device.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/resources.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/device/core_settings.h"
#include "game/core/save/save_manager.h"

class AudioFixture : public ::testing::Test {
 protected:
  using AudioController = Core::Audio::AudioController;
  using AudioPlayer = Core::Audio::AudioPlayer;
  using AudioGroup = Core::Audio::AudioGroup;
  using SourceType = Core::Audio::SourceType;
  using SaveManager = Core::Tools::Saves::SaveManager;

  static constexpr int kRate = 8000;

  AudioFixture() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The suite and test names keep the folders of different tests apart, so one test's cleanup
    // cannot delete another's clips.
    folder = std::filesystem::path(::testing::TempDir()) /
             (std::string("vexmoor_audio_") + test->test_suite_name() + "_" + test->name());
    WriteClip("Audio/NonLocalizedSounds/Click", 0.5f);
    WriteClip("Audio/NonLocalizedSounds/Long", 1.0f);
    WriteClip("Audio/NonLocalizedSounds/Shared", 0.5f);
    WriteClip("CoreAudio/LocalizedSounds/English/Shared", 0.25f);
    std::filesystem::create_directories(folder / "CoreAudio/LocalizedSounds/Russian");

    engine::World& w = world.GetWorld();
    engine::InstallEngineServices(w, engine::EngineServicesConfig::Headless({folder}, &prefs));
    resources = w.Get<engine::Resources>();
    SaveManager::Load();
    Core::Settings::CoreSettingsData settings;
    settings.availableLanguages = {engine::SystemLanguage::English,
                                   engine::SystemLanguage::Russian};
    settings.volume = {0.5f, 1.0f, 1.0f};
    Core::Settings::CoreSettings::SetData(settings);
    SetLanguage(engine::SystemLanguage::English);
    AudioController::Init();
  }

  ~AudioFixture() override {
    // The members outlive this body, so the statics are reset while the world and preferences
    // still exist.
    engine::StaticReset::ResetAll();
    std::filesystem::remove_all(folder);
  }

  void WriteClip(const std::string& name, float seconds) {
    std::filesystem::path file = folder / (name + ".wav");
    std::filesystem::create_directories(file.parent_path());
    engine::WavData wav;
    wav.sampleRate = kRate;
    wav.channels = 1;
    // Length is rate times seconds, cut to a whole number: 0.25 s at 8000 gives 2000 samples.
    wav.samples.assign(static_cast<std::size_t>(seconds * kRate), 1000);
    // The temporary stream closes at the end of this statement, so the file is complete on return.
    std::ofstream(file, std::ios::binary) << engine::EncodeWav(wav);
  }

  void SetLanguage(engine::SystemLanguage language) {
    world.GetWorld().Get<engine::HeadlessDevice>()->SetLanguage(language);
  }

  static engine::AudioSource& Emitter(AudioPlayer& player) {
    // The player must carry an AudioSource on its own object, as the result is dereferenced
    // unchecked.
    return *player.GetComponent<engine::AudioSource>();
  }

  std::filesystem::path folder;
  // Declared before the world, so destroyed after it: the installed services were given this
  // object's address.
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;
  engine::Resources* resources = nullptr;
};
