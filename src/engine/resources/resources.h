#pragma once
// The game's assets by name. A name is a relative path inside the assets, without extension,
// with '/' between folders ("MonstersData", "Audio/NonLocalizedSounds/Click"). Names never leave
// the asset roots: "..", absolute paths, backslashes and unknown names are refused with a logged
// error. Roots are searched in order (the source assets, then the build's generated assets).
//
// Prefabs are named builders: functions that build a game object hierarchy into a scene under a
// parent, registered by the game ("[MoneyDrop]") and instantiated by name.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

class Resources : public Subsystem {
 public:
  using PrefabBuilder = std::function<GameObject&(Scene& scene, Transform* parent)>;

  explicit Resources(std::vector<std::filesystem::path> roots);
  ~Resources() override;

  const std::vector<std::filesystem::path>& Roots() const { return roots_; }

  // Text and JSON records: "<name>.json", "<name>.txt" or "<name>" itself, in that order.
  // json_resources.h parses the JSON ones.
  std::optional<std::string> LoadText(std::string_view name) const;

  // "<name>.wav", decoded once and shared afterwards; nullptr (with a logged error) when missing
  // or unreadable.
  ClipRef LoadClip(std::string_view name) const;
  // Every clip directly inside the folder, over all roots (a clip in an earlier root hides one
  // of the same name in a later root), ordered by name. An unknown folder is an error.
  std::vector<ClipRef> LoadAllClips(std::string_view folder) const;

  // True when the name is well formed and some file answers it (no error is logged).
  bool Exists(std::string_view name) const;

  // ---- prefabs ----
  // Registering a name again replaces its builder.
  void RegisterPrefab(std::string name, PrefabBuilder builder);
  bool HasPrefab(std::string_view name) const;
  // Builds the prefab into the scene (under parent when given); nullptr with a logged error for
  // an unknown name.
  GameObject* InstantiatePrefab(std::string_view name, Scene& scene,
                                Transform* parent = nullptr) const;
  // Builds under the parent, into the parent's scene.
  GameObject* InstantiatePrefab(std::string_view name, Transform& parent) const;

 private:
  std::optional<std::filesystem::path> Find(std::string_view name,
                                            std::initializer_list<std::string_view> extensions,
                                            bool reportMissing) const;

  std::vector<std::filesystem::path> roots_;
  mutable std::map<std::string, ClipRef, std::less<>> clips_;
  std::map<std::string, PrefabBuilder, std::less<>> prefabs_;
};

// Whether the name is a safe relative asset name (no "..", no root, no backslash, no empty part).
bool IsValidAssetName(std::string_view name);

}  // namespace engine
