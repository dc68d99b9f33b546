#pragma once
// A preference store kept in one file. Every write replaces the file atomically (see
// atomic_file.h), so a crash leaves either the old or the new version, and the version before the
// last write is kept next to it ("<file>.bak"). A file that cannot be read is moved aside (it is
// never overwritten by later saves) and reported with a logged error; the store then starts from
// that previous version when it reads, and empty otherwise.
//
// Changes are written at once. The running game registers the store as a service and turns on
// WriteAtFrameEnd, so a burst of changes within one frame costs one write at the end of the frame.

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/world.h"
#include "engine/prefs/preferences.h"

namespace engine {

class FilePreferences : public Preferences, public Subsystem {
 public:
  static constexpr const char* kDefaultFileName = "preferences.dat";

  explicit FilePreferences(std::filesystem::path file);
  ~FilePreferences() override;

  bool HasKey(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string value) override;
  void DeleteKey(std::string_view key) override;
  bool Save() override;

  void SetWriteAtFrameEnd(bool deferred) { writeAtFrameEnd_ = deferred; }
  void OnLateFrame(World&) override;

  const std::filesystem::path& File() const { return file_; }
  std::filesystem::path BackupFile() const;
  // Where an unreadable file was moved at load; empty when the file was fine or absent.
  const std::filesystem::path& SetAsideFile() const { return setAside_; }
  std::size_t Count() const { return values_.size(); }
  // Changes not yet on the disk.
  bool HasUnsavedChanges() const { return dirty_; }

  // The file's bytes for a set of values, and back; nullopt for anything that is not exactly a
  // complete file of this format.
  static std::string Encode(const std::map<std::string, std::string, std::less<>>& values);
  static std::optional<std::map<std::string, std::string, std::less<>>> Decode(
      std::string_view bytes);

 private:
  void Load();
  void Changed();

  std::filesystem::path file_;
  std::filesystem::path setAside_;
  std::map<std::string, std::string, std::less<>> values_;
  bool dirty_ = false;
  bool writeAtFrameEnd_ = false;
};

}  // namespace engine
