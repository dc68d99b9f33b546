/*
 * Resolves asset names to real files under a list of root folders and loads text and sound clips
 * from them. Loading by name goes through one lookup that checks the name, tries roots and
 * extensions in order, and confirms that the file found really lies inside a root. Decoded clips
 * are cached by full name, so repeated loads share one object. Prefabs are separate: a map from
 * names to builder functions that touches no files.
 */
#include "engine/resources/resources.h"

#include <algorithm>

#include "engine/audio/wav.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/atomic_file.h"

namespace engine {
namespace fs = std::filesystem;

bool IsValidAssetName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return false;
  // On Windows, joining a root with a path that names another drive would discard the root.
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
  std::size_t start = 0;
  // Checks the name part by part: "Audio/../x" passes "Audio" and is refused at "..". An empty
  // part, as in "a//b", is refused as well.
  while (start <= name.size()) {
    std::size_t stop = name.find('/', start);
    if (stop == std::string_view::npos) stop = name.size();
    std::string_view part = name.substr(start, stop - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = stop + 1;
  }
  return true;
}

namespace {

// Whether `path` lies inside `folder`; both are real paths (no links, no "." or "..").
bool LiesInside(const fs::path& path, const fs::path& folder) {
  // Compares whole path components, not characters, so "/assets2/x" does not count as inside
  // "/assets". The path is inside when the folder's components run out before any difference.
  return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first ==
         folder.end();
}

}  // namespace

Resources::Resources(std::vector<fs::path> roots) : roots_(std::move(roots)) {}
Resources::~Resources() = default;

// Returns the real path of the first match. Roots are the outer loop and extensions the inner one,
// so a .txt in an earlier root wins over a .json in a later one. With reportMissing off, failures
// are silent, as Exists needs.
std::optional<fs::path> Resources::Find(std::string_view name,
                                        std::initializer_list<std::string_view> extensions,
                                        bool reportMissing) const {
  if (!IsValidAssetName(name)) {
    if (reportMissing)
      Log::Error(Log::Cat("Resources: refused the name \"", name,
                          "\" (names are relative paths inside the assets, without \"..\")"));
    return std::nullopt;
  }
  std::error_code ec;
  for (const fs::path& root : roots_) {
    for (std::string_view extension : extensions) {
      // The extension is appended to the text, so a dot already in the name is kept and not taken
      // for an extension.
      fs::path candidate = root / fs::path(std::string(name) + std::string(extension));
      if (!fs::is_regular_file(candidate, ec)) continue;
      // That follows links, and a link (of the file or of a folder on its way) may lead anywhere:
      // the file is read by its real path, and only when that lies inside an asset root (itself
      // taken by its real path, so a root may be a link).
      fs::path real = fs::canonical(candidate, ec);
      // Any root will do, not only the one being searched, so a link from one root into another
      // still works.
      const bool inside = !ec && std::any_of(roots_.begin(), roots_.end(), [&](const fs::path& r) {
        std::error_code rootError;
        const fs::path realRoot = fs::canonical(r, rootError);
        return !rootError && LiesInside(real, realRoot);
      });
      if (inside) return real;
      if (reportMissing)
        Log::Error(Log::Cat("Resources: the asset \"", name, "\" leads out of the assets (to ",
                            real.string(), "); it is not read"));
      // A match that leads outside ends the search; later roots are not tried for the same name.
      return std::nullopt;
    }
  }
  if (reportMissing) Log::Error(Log::Cat("Resources: no asset named \"", name, "\""));
  return std::nullopt;
}

bool Resources::Exists(std::string_view name) const {
  // Covers the extensions of both LoadText and LoadClip, so true does not tell which of them can
  // read the file.
  return Find(name, {".json", ".txt", ".wav", ""}, false).has_value();
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
  auto path = Find(name, {".json", ".txt", ""}, true);
  if (!path) return std::nullopt;
  std::string error;
  auto text = ReadWholeFile(*path, &error);
  // Find has logged a missing asset by itself; this covers a file that was found but could not be
  // read.
  if (!text) Log::Error(Log::Cat("Resources: ", error));
  return text;
}

ClipRef Resources::LoadClip(std::string_view name) const {
  // The cache is mutable so that this const method can fill it. Failures are not stored, so a clip
  // that could not be loaded is looked up again on the next call.
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  auto path = Find(name, {".wav"}, true);
  if (!path) return nullptr;
  std::string error;
  auto bytes = ReadWholeFile(*path, &error);
  // Whichever step fails, reading or decoding, leaves its reason in the same error string.
  auto wav = bytes ? DecodeWav(*bytes, &error) : std::nullopt;
  if (!wav) {
    Log::Error(Log::Cat("Resources: clip \"", name, "\" is unreadable: ", error));
    return nullptr;
  }
  // The clip is named after the last part only, "Click" for "Audio/UI/Click", while the cache
  // keeps the full name as its key.
  std::string clipName(
      name.substr(name.rfind('/') == std::string_view::npos ? 0 : name.rfind('/') + 1));
  auto clip = std::make_shared<const AudioClip>(std::move(clipName), wav->sampleRate, wav->channels,
                                                std::move(wav->samples));
  clips_.emplace(std::string(name), clip);
  return clip;
}

// Gathers only file stems and then loads each through LoadClip, which searches the roots again in
// order. That is what lets an earlier root hide a later one, and it shares the cache with single
// loads.
std::vector<ClipRef> Resources::LoadAllClips(std::string_view folder) const {
  if (!IsValidAssetName(folder)) {
    Log::Error(Log::Cat("Resources: refused the folder name \"", folder, "\""));
    return {};
  }
  std::vector<std::string> names;
  bool found = false;
  std::error_code ec;
  for (const fs::path& root : roots_) {
    fs::path dir = root / fs::path(std::string(folder));
    if (!fs::is_directory(dir, ec)) continue;
    found = true;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      if (!entry.is_regular_file(ec) || entry.path().extension() != ".wav") continue;
      std::string stem = entry.path().stem().string();
      // A stem present in several roots is listed once, so its clip is returned once.
      if (std::find(names.begin(), names.end(), stem) == names.end()) names.push_back(stem);
    }
  }
  if (!found) {
    Log::Error(Log::Cat("Resources: no asset folder named \"", folder, "\""));
    return {};
  }
  // Directory iteration has no defined order; sorting makes the result the same on every machine.
  std::sort(names.begin(), names.end());
  std::vector<ClipRef> clips;
  // Clips that fail to load have been logged by LoadClip and are left out, so the result can be
  // shorter than the folder's list.
  for (const std::string& stem : names)
    if (ClipRef clip = LoadClip(std::string(folder) + "/" + stem)) clips.push_back(clip);
  return clips;
}

void Resources::RegisterPrefab(std::string name, PrefabBuilder builder) {
  prefabs_[std::move(name)] = std::move(builder);
}

bool Resources::HasPrefab(std::string_view name) const { return prefabs_.contains(name); }

GameObject* Resources::InstantiatePrefab(std::string_view name, Scene& scene,
                                         Transform* parent) const {
  auto it = prefabs_.find(name);
  if (it == prefabs_.end()) {
    Log::Error(Log::Cat("Resources: no prefab named \"", name, "\""));
    return nullptr;
  }
  // The builder returns a reference, so a null result from this method means an unknown name.
  return &it->second(scene, parent);
}

GameObject* Resources::InstantiatePrefab(std::string_view name, Transform& parent) const {
  return InstantiatePrefab(name, parent.GetGameObject().GetScene(), &parent);
}

}  // namespace engine
