/*
 * Keeps a pool of players and the clip tables they are fed from. A name passed to CreatePlayer is
 * resolved by FindAudioClip, then an idle pooled player, or a new one when none is idle, is
 * initialised with the clip. Adopt ties every pooled player to DestroyPlayer, which swaps it for a
 * fresh component once it has stopped. All state is static and shared, so Init has to run before
 * names resolve. Volumes live in the save data, and players read them back through GetVolume.
 */
#include "game/core/audio/audio_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "game/core/device/core_settings.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"

namespace Core::Audio {

namespace {

std::string VolumeKey(AudioGroup group) { return SaveKeys::VOLUME.For(GroupName(group)); }

}  // namespace

// Clears both tables first, so a repeated call reloads them; pooled players are left alone.
// Without resources the tables stay empty and each lookup by name logs an error and yields null.
void AudioController::Init() {
  EnsureRoot();
  _nonLocalizedSoundsDictionary.clear();
  _localizedSoundDictionary.clear();
  engine::World* world = engine::World::Current();
  engine::Resources* resources = world ? world->Get<engine::Resources>() : nullptr;
  if (!resources) {
    engine::Log::Error("AudioController: no resources to load the clips from");
    return;
  }
  // emplace keeps the first entry, so of two clips with the same name the one loaded first wins.
  for (const engine::ClipRef& clip : resources->LoadAllClips(NON_LOCALIZED_FOLDER))
    _nonLocalizedSoundsDictionary.emplace(clip->Name(), clip);
  for (engine::SystemLanguage language : Settings::CoreSettings::data().availableLanguages) {
    ClipMap clips;
    const std::string folder =
        std::string(LOCALIZED_FOLDER) + std::string(engine::LanguageName(language));
    for (const engine::ClipRef& clip : resources->LoadAllClips(folder))
      clips.emplace(clip->Name(), clip);
    // Stored even when the folder gave no clips; lookups in that language then fall through to the
    // common table.
    _localizedSoundDictionary[language] = std::move(clips);
  }
}

// The root is made on demand in the persistent scene. Once the old root is gone its handle reads
// empty and the next call builds another; null means there is no current world.
engine::GameObject* AudioController::EnsureRoot() {
  if (engine::GameObject* root = _parent.Get()) return root;
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  engine::GameObject& root = world->PersistentScene().CreateObject(ROOT_NAME);
  _parent = &root;
  return &root;
}

// Returns a snapshot of raw pointers, so a caller's loop is unaffected when the pool changes under
// it. The pointers are for immediate use; keep a handle for anything longer.
std::vector<AudioPlayer*> AudioController::Players() {
  // Players of a world that is gone read as empty handles.
  std::erase_if(_audioPlayers, [](const engine::Handle<AudioPlayer>& p) { return !p; });
  std::vector<AudioPlayer*> players;
  players.reserve(_audioPlayers.size());
  for (const auto& p : _audioPlayers) players.push_back(p.Get());
  return players;
}

// Each player entering the pool must pass through here, whether new or a replacement. Without the
// subscription a stopped player would stay released, and CreatePlayer would skip it forever.
void AudioController::Adopt(AudioPlayer& player) {
  player.OnNeedDestroy.Subscribe([](AudioPlayer& stopped) { DestroyPlayer(stopped); });
  _audioPlayers.emplace_back(&player);
}

AudioPlayer* AudioController::CreatePlayer(std::string_view clipName) {
  return CreatePlayer(FindAudioClip(clipName));
}

AudioPlayer* AudioController::CreatePlayer(const engine::ClipRef& clip) {
  if (!clip) return nullptr;
  AudioPlayer* player = nullptr;
  for (AudioPlayer* candidate : Players()) {
    // A stopped player has already dropped its clip and so looks free, but its setters and Init do
    // nothing once it is released; hence both tests.
    if (candidate->IsFree() && !candidate->IsReleased()) {
      player = candidate;
      break;
    }
  }
  if (!player) {
    engine::GameObject* root = EnsureRoot();
    if (!root) return nullptr;
    engine::GameObject& object = root->GetScene().CreateObject(PLAYER_NAME, &root->GetTransform());
    object.AddComponent<engine::AudioSource>();
    player = &object.AddComponent<AudioPlayer>();
    Adopt(*player);
  }
  // From here the player holds a clip and counts as busy, even before Play. A caller that decides
  // not to play it must call Stop to give it back.
  player->Init(clip);
  return player;
}

// Runs inside the old player's Stop. The object and its emitter are kept and only the AudioPlayer
// component changes: with a pool of A, B, C, stopping B leaves A, C and then the new B at the end.
void AudioController::DestroyPlayer(AudioPlayer& player) {
  engine::Handle<AudioPlayer> handle(&player);
  std::erase(_audioPlayers, handle);
  engine::GameObject& object = player.GetGameObject();
  // The fresh player comes first: the old one may be destroyed at once outside a frame.
  AudioPlayer& fresh = object.AddComponent<AudioPlayer>();
  Adopt(fresh);
  engine::Destroy(player);
}

void AudioController::SetVolume(AudioGroup group, float volume) {
  // Saved before the loop because UpdateVolume reads the value back through GetVolume. Free
  // players are skipped, since Init computes their volume at the next use.
  Tools::Saves::SaveManager::SetFloat(VolumeKey(group), volume);
  for (AudioPlayer* player : Players())
    if (!player->IsFree() && player->GetAudioGroup() == group) player->UpdateVolume();
}

float AudioController::GetVolume(AudioGroup group) {
  return Tools::Saves::SaveManager::GetFloat(VolumeKey(group), SaveKeys::VOLUME.defaultValue);
}

// An idle fresh player has the group Sound by default, so a search for Sound can return one that
// holds no clip.
AudioPlayer* AudioController::FindPlayer(AudioGroup group) {
  for (AudioPlayer* player : Players())
    if (player->GetAudioGroup() == group) return player;
  return nullptr;
}

AudioPlayer* AudioController::FindPlayer(const engine::ClipRef& clip,
                                         std::optional<AudioGroup> group,
                                         std::optional<SourceType> type) {
  auto players = FindPlayers(clip, group, type);
  return players.empty() ? nullptr : players.front();
}

std::vector<AudioPlayer*> AudioController::FindPlayers(std::string_view clipName) {
  engine::ClipRef clip = FindAudioClip(clipName);
  if (!clip) return {};
  return FindPlayers(clip, std::nullopt, std::nullopt);
}

std::vector<AudioPlayer*> AudioController::FindPlayers(AudioGroup group) {
  return FindPlayers(nullptr, group, std::nullopt);
}

std::vector<AudioPlayer*> AudioController::FindPlayers(const engine::ClipRef& clip,
                                                       std::optional<AudioGroup> group,
                                                       std::optional<SourceType> type) {
  if (!clip && !group && !type) return {};
  std::vector<AudioPlayer*> found;
  for (AudioPlayer* player : Players()) {
    if (clip && player->AudioClip() != clip) continue;
    if (group && player->GetAudioGroup() != *group) continue;
    if (type && player->GetSourceType() != *type) continue;
    found.push_back(player);
  }
  return found;
}

// The language is read at each call, so a language switch affects the next lookup without
// reloading, while players already initialised keep their clip. A language with no table goes
// straight to the common one.
engine::ClipRef AudioController::FindAudioClip(std::string_view clipName) {
  auto language =
      _localizedSoundDictionary.find(Localization::LocalizationManager::CurrentLanguage());
  if (language != _localizedSoundDictionary.end()) {
    auto it = language->second.find(clipName);
    if (it != language->second.end()) return it->second;
  }
  auto it = _nonLocalizedSoundsDictionary.find(clipName);
  if (it != _nonLocalizedSoundsDictionary.end()) return it->second;
  engine::Log::Error(engine::Log::Cat("AudioController: clip \"", clipName, "\" not found"));
  return nullptr;
}

// Names resolve to nothing afterwards until Init runs again, but CreatePlayer with a clip still
// works, as EnsureRoot builds a new root when needed.
void AudioController::Reset() {
  _audioPlayers.clear();
  _nonLocalizedSoundsDictionary.clear();
  _localizedSoundDictionary.clear();
  _parent.Reset();
}

}  // namespace Core::Audio
