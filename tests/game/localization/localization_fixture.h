/*
 * Gives a localization test its own table file, language settings and device language. The
 * constructor writes the default table and picks English; a test may replace any of these and then
 * call LocalizationManager, with Init reading the table.
 */
#pragma once
// A live world with in-memory preferences, a headless device and resources read from a folder of
// the test's own, with the save store, the core settings and the localization table started clean.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/static_reset.h"
#include "engine/device/headless_device.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/resources.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/core/device/core_settings.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/save/save_manager.h"

class LocalizationFixture : public ::testing::Test {
 protected:
  using LocalizationManager = Core::Localization::LocalizationManager;
  using SaveManager = Core::Tools::Saves::SaveManager;
  using Language = engine::SystemLanguage;

  // PLAY comes twice on purpose, to show which row a lookup takes.
  static constexpr const char* kTable =
      "Key,English,Russian\n"
      "PLAY,Play,Играть\n"
      "QUOTE,\"Say \"\"go\"\", then\",\"Скажи \"\"вперёд\"\"\"\n"
      "PLAY,Second play,Второй\n";

  LocalizationFixture() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name make the folder unique, so tests running side by side don't overwrite
    // each other's table.
    folder = std::filesystem::path(::testing::TempDir()) /
             (std::string("vexmoor_localization_") + test->test_suite_name() + "_" + test->name());
    std::filesystem::create_directories(folder / "Localization");
    WriteTable(kTable);
    engine::InstallEngineServices(world.GetWorld(),
                                  engine::EngineServicesConfig::Headless({folder}, &prefs));
    SaveManager::Load();
    UseLanguages({Language::English, Language::Russian});
    SetDeviceLanguage(Language::English);
  }

  // The statics are reset in the destructor's body, while the world and the preferences still
  // exist.
  ~LocalizationFixture() override {
    engine::StaticReset::ResetAll();
    std::filesystem::remove_all(folder);
  }

  void WriteTable(const std::string& text) {
    // Binary mode keeps line ends as given. The temporary stream closes with the statement, so the
    // file is complete on return.
    std::ofstream(folder / "Localization" / "Table.csv", std::ios::binary) << text;
  }

  // Replaces the settings as a whole: fields not named here go back to their defaults.
  void UseLanguages(std::vector<Language> languages, std::string table = "Localization/Table.csv") {
    Core::Settings::CoreSettingsData data;
    data.localizationTable = std::move(table);
    data.availableLanguages = std::move(languages);
    Core::Settings::CoreSettings::SetData(std::move(data));
  }

  void SetDeviceLanguage(Language language) {
    world.GetWorld().Get<engine::HeadlessDevice>()->SetLanguage(language);
  }

  std::filesystem::path folder;
  // Declared before the world, which is given its address, so it is destroyed after it.
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;
};
