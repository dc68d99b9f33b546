#pragma once
// Every sound of the game, played by name. Init() loads all clips once: the language-independent
// ones of "Audio/NonLocalizedSounds" and, for each language the core settings make available,
// those of "CoreAudio/LocalizedSounds/<language name>". A name resolves to the current language's
// clip first, then to the language-independent one.
//
// Players come from a pool under the root object "[AudioController]", which survives scene
// loads. The pool never shrinks: a stopped player is replaced by a fresh one at the end of the
// pool, and a new player is added only when every player is busy.
//
// Volumes are kept per group in the save document ("Music_volume", "Sound_volume",
// "Voice_volume", 1 when never set) and multiplied by the group's base volume from the core
// settings; changing one changes the sounds already playing.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/static_reset.h"
#include "engine/device/system_language.h"
#include "game/core/audio/audio_group.h"
#include "game/core/audio/audio_player.h"

namespace Core::Audio {

class AudioController {
 public:
  static constexpr const char* ROOT_NAME = "[AudioController]";
  static constexpr const char* PLAYER_NAME = "AudioPlayer";
  static constexpr const char* NON_LOCALIZED_FOLDER = "Audio/NonLocalizedSounds";
  static constexpr const char* LOCALIZED_FOLDER = "CoreAudio/LocalizedSounds/";

  AudioController() = delete;

  // Creates the root and loads the clip tables from the current world's resources.
  static void Init();

  // A free player initialised with the named clip; null (with the clip-not-found error logged)
  // when the name resolves to no clip.
  static AudioPlayer* CreatePlayer(std::string_view clipName);
  // A free player initialised with the clip; null for no clip.
  static AudioPlayer* CreatePlayer(const engine::ClipRef& clip);
  // Replaces a stopped player by a fresh one; run through the player's OnNeedDestroy.
  static void DestroyPlayer(AudioPlayer& player);

  static void SetVolume(AudioGroup group, float volume);
  static float GetVolume(AudioGroup group);

  // The first player of the group, busy or free.
  static AudioPlayer* FindPlayer(AudioGroup group);
  static AudioPlayer* FindPlayer(const engine::ClipRef& clip, std::optional<AudioGroup> group,
                                 std::optional<SourceType> type);
  // Every player holding the named clip; empty when the name resolves to no clip.
  static std::vector<AudioPlayer*> FindPlayers(std::string_view clipName);
  static std::vector<AudioPlayer*> FindPlayers(AudioGroup group);
  // Players matching every given criterion (no clip, no group, no type: any), in pool order.
  // With no criterion at all the result is empty.
  static std::vector<AudioPlayer*> FindPlayers(const engine::ClipRef& clip,
                                               std::optional<AudioGroup> group,
                                               std::optional<SourceType> type);

  // The clip of that exact name: the current language's, else the language-independent one.
  // Logs AudioController: clip "<name>" not found and returns null when there is none.
  static engine::ClipRef FindAudioClip(std::string_view clipName);

  // Every pooled player, busy or free, in pool order.
  static std::vector<AudioPlayer*> Players();
  static engine::GameObject* Root() { return _parent.Get(); }

  // For tests: forgets the clips and the pool, as at a fresh start.
  static void Reset();

 private:
  using ClipMap = std::map<std::string, engine::ClipRef, std::less<>>;

  static engine::GameObject* EnsureRoot();
  static void Adopt(AudioPlayer& player);

  static inline std::vector<engine::Handle<AudioPlayer>> _audioPlayers;
  static inline ClipMap _nonLocalizedSoundsDictionary;
  static inline std::map<engine::SystemLanguage, ClipMap> _localizedSoundDictionary;
  static inline engine::Handle<engine::GameObject> _parent;
  static inline const engine::StaticReset _staticReset{&Reset};
};

}  // namespace Core::Audio
