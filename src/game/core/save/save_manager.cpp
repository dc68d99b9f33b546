/*
 * Keeps the run's save document in one static object and moves it between memory and the engine's
 * preferences. Init() subscribes the save triggers first and then loads; from there the getters
 * and setters touch only the memory copy until a focus change, quitting or an explicit Save()
 * serialises it whole. Load() must come before the first Save(), because the document starts out
 * empty and Save() overwrites the stored text without looking at it.
 */
#include "game/core/save/save_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"

namespace Core::Tools::Saves {

SaveData SaveManager::_save;
engine::World* SaveManager::hookedWorld_ = nullptr;
engine::EventToken SaveManager::focusToken_;
engine::EventToken SaveManager::quitToken_;

namespace {

// Looked up on each use, not cached, because the current world can change between calls. Null when
// there is no world or it has no preferences service.
engine::Preferences* Store() {
  engine::World* world = engine::World::Current();
  return world ? world->Get<engine::Preferences>() : nullptr;
}

// Keeps an unreadable stored text under a key of its own and returns that key.
std::string KeepAside(engine::Preferences& store, const std::string& text) {
  // Takes the lowest n whose key is free or already holds this very text. With different text
  // under 1 and nothing under 2, the text goes to 2; finding it again at the next start returns 2
  // and adds no copy.
  for (int n = 1;; ++n) {
    std::string key = std::string(SaveManager::SAVE_KEY) +
                      std::string(SaveManager::UNREADABLE_KEY_INFIX) + std::to_string(n);
    if (!store.HasKey(key)) {
      store.SetString(key, text);
      return key;
    }
    if (store.GetString(key) == text) return key;  // kept at an earlier start already
  }
}

// One line for the whole document, however many values a damaged file holds.
void LogUnfitFloats(const std::vector<std::string>& keys) {
  // Caps the names, not the count: 7 keys give five quoted names, then " and 2 more", while the
  // message still reports 7.
  constexpr std::size_t kNamed = 5;
  std::string named;
  for (std::size_t i = 0; i < keys.size() && i < kNamed; ++i)
    named += (i ? ", \"" : "\"") + keys[i] + "\"";
  if (keys.size() > kNamed) named += engine::Log::Cat(" and ", keys.size() - kNamed, " more");
  engine::Log::Error(engine::Log::Cat("SaveManager: the stored save has ", keys.size(),
                                      " float value(s) a 32-bit float cannot hold (", named,
                                      "); each is read as the nearest float and the rest of the "
                                      "save is kept"));
}

}  // namespace

// A missing world does not stop the load: Load() then finds no store either, logs its own error
// and leaves an empty document.
void SaveManager::Init() {
  if (engine::World* world = engine::World::Current()) {
    Hook(*world);
  } else {
    engine::Log::Error("SaveManager: no world to hook the save triggers to");
  }
  Load();
}

void SaveManager::Hook(engine::World& world) {
  // A second subscription to the same world would run Save() twice per trigger.
  if (hookedWorld_ == &world) return;
  // A world hooked before is gone (tests start a new one): its tokens are meaningless now.
  hookedWorld_ = &world;
  focusToken_ = world.OnApplicationFocus.Subscribe([](bool focus) { OnFocusChanged(focus); });
  quitToken_ = world.OnApplicationQuit.Subscribe([] { Save(); });
}

void SaveManager::Unhook() {
  // The pointer may outlive its world, so it is compared with the current world before it is
  // followed. If they differ, the tokens are just dropped.
  if (hookedWorld_ && hookedWorld_ == engine::World::Current()) {
    hookedWorld_->OnApplicationFocus.Unsubscribe(focusToken_);
    hookedWorld_->OnApplicationQuit.Unsubscribe(quitToken_);
  }
  hookedWorld_ = nullptr;
  focusToken_ = {};
  quitToken_ = {};
}

// Each path replaces the document, so nothing set before the call survives it.
void SaveManager::Load() {
  engine::Preferences* store = Store();
  if (!store) {
    engine::Log::Error("SaveManager: no preferences service; the game runs with an empty save");
    _save = SaveData();
    return;
  }
  std::optional<std::string> text = store->GetString(SAVE_KEY);
  if (!text) {
    _save = SaveData();
    Save();  // the key exists from the first run on
    return;
  }
  std::string error;
  std::vector<std::string> unfit;
  std::optional<SaveData> loaded = SaveData::FromJson(*text, &error, &unfit);
  if (loaded) {
    _save = std::move(*loaded);
    if (!unfit.empty()) LogUnfitFloats(unfit);
    return;
  }
  // The text is copied before the document is emptied. Unlike the first run, nothing is saved
  // here, so SAVE_KEY keeps the unreadable text until the next trigger.
  const std::string keptUnder = KeepAside(*store, *text);
  engine::Log::Error(engine::Log::Cat("SaveManager: the stored save cannot be read (", error,
                                      "); it is kept under the preference key \"", keptUnder,
                                      "\" and the game goes on with an empty save"));
  _save = SaveData();
}

bool SaveManager::Save() {
  engine::Preferences* store = Store();
  if (!store) {
    engine::Log::Error("SaveManager: no preferences service; the save is not written");
    return false;
  }
  // The whole document is written each time, so the cost grows with its size, not with the number
  // of changes. True means the text was handed to the store.
  store->SetString(SAVE_KEY, _save.ToJson());
  return true;
}

void SaveManager::OnFocusChanged(bool) { Save(); }

bool SaveManager::HasIntKey(std::string_view key) { return _save.HasIntKey(key); }
void SaveManager::SetInt(std::string_view key, std::int32_t value) { _save.SetInt(key, value); }
std::int32_t SaveManager::GetInt(std::string_view key, std::int32_t defaultValue) {
  return _save.GetInt(key, defaultValue);
}
void SaveManager::SetFloat(std::string_view key, float value) { _save.SetFloat(key, value); }
float SaveManager::GetFloat(std::string_view key, float defaultValue) {
  return _save.GetFloat(key, defaultValue);
}
bool SaveManager::HasStringKey(std::string_view key) { return _save.HasStringKey(key); }
void SaveManager::SetString(std::string_view key, std::string value) {
  _save.SetString(key, std::move(value));
}
std::string SaveManager::GetString(std::string_view key, std::string_view defaultValue) {
  return _save.GetString(key, defaultValue);
}
void SaveManager::SetBool(std::string_view key, bool value) { _save.SetBool(key, value); }
bool SaveManager::GetBool(std::string_view key, bool defaultValue) {
  return _save.GetBool(key, defaultValue);
}

// The hooks go first: with them left in place, the world's next focus change or quitting would
// write the emptied document over the stored one.
void SaveManager::Reset() {
  Unhook();
  _save = SaveData();
}

}  // namespace Core::Tools::Saves
