#pragma once
// The one save document of the run and the only way to it. The document lives in memory; the
// setters change only that copy, and Save() writes it, as one string, under SAVE_KEY of the
// engine's preferences (world.Get<engine::Preferences>() of engine::World::Current()).
//
// Save() runs on every focus change and on quitting (hooked by Init()), and explicitly after the
// changes that must not be lost.
//
// A stored text that is not a readable document is never thrown away: Load() copies it, before
// anything can overwrite it, to the first free key of the form
//   SAVE_KEY + ".unreadable." + n   (n = 1, 2, ...)
// logs an error and goes on with an empty document. A later Save() writes only SAVE_KEY, so the
// copy survives; the same unreadable text found again reuses the copy that already holds it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/static_reset.h"
#include "game/core/save/save_data.h"

namespace engine {
class World;
}

namespace Core::Tools::Saves {

class SaveManager {
 public:
  // The preference key of the document. It is data: the store keeps it as a key, never as a
  // file name.
  static constexpr std::string_view SAVE_KEY = "{@kqz_T72M*%P{WBXA";
  static constexpr std::string_view UNREADABLE_KEY_INFIX = ".unreadable.";

  SaveManager() = delete;

  // Hooks Save() to the current world's focus changes and quitting, then loads. Once per run.
  static void Init();
  // Reads the stored document; on the first run (no stored document) starts an empty one and
  // writes it at once.
  static void Load();
  // Writes the document under SAVE_KEY. False when there is no preferences service.
  static bool Save();
  // Focus gained or lost: both save.
  static void OnFocusChanged(bool focus);

  static bool HasIntKey(std::string_view key);
  static void SetInt(std::string_view key, std::int32_t value);
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue);
  static bool HasStringKey(std::string_view key);
  static void SetString(std::string_view key, std::string value);
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  static void SetBool(std::string_view key, bool value);
  static bool GetBool(std::string_view key, bool defaultValue);

  // For tests: drops the document and the hooks, as at a fresh start of the process. Call it
  // while the hooked world is still alive.
  static void Reset();

 private:
  static void Hook(engine::World& world);
  static void Unhook();

  static SaveData _save;
  static engine::World* hookedWorld_;
  static engine::EventToken focusToken_;
  static engine::EventToken quitToken_;
  static inline const engine::StaticReset _staticReset{&Reset};
};

}  // namespace Core::Tools::Saves
