/*
 * Holds all preferences in a map and rewrites the whole file from it on each save. The constructor
 * loads the file, falling back to the backup when it does not decode; changes set dirty_ and are
 * saved at once or at the end of the frame. Encode and Decode are exact inverses, and Decode
 * refuses anything incomplete, which is how Load recognises a damaged file.
 */
#include "engine/prefs/file_preferences.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/prefs/atomic_file.h"

namespace engine {
namespace {

// "vexmoor-preferences 1\n", the entry count, then per entry "<key bytes> <value bytes>\n<key>
// \n<value>\n", then "end\n". Lengths make any byte legal in keys and values; the count and the
// end marker make a cut-off file detectable.
constexpr std::string_view kHeader = "vexmoor-preferences 1\n";
constexpr std::string_view kEnd = "end\n";

// Reads digits up to the terminator and consumes both; on failure the input is left as it was. The
// limit of 12 digits keeps a 64-bit size far from overflow, so count + 1 in ReadBytes cannot wrap.
bool ReadNumber(std::string_view& in, char terminator, std::size_t& out) {
  auto stop = in.find(terminator);
  if (stop == std::string_view::npos || stop == 0 || stop > 12) return false;
  auto [ptr, ec] = std::from_chars(in.data(), in.data() + stop, out);
  // The whole span must be digits: "12x" stops early at the x and is refused.
  if (ec != std::errc() || ptr != in.data() + stop) return false;
  in.remove_prefix(stop + 1);
  return true;
}

bool ReadBytes(std::string_view& in, std::size_t count, std::string& out) {
  // The size is tested first, so in[count] is within the view.
  if (in.size() < count + 1 || in[count] != '\n') return false;
  out.assign(in.substr(0, count));
  in.remove_prefix(count + 1);
  return true;
}

}  // namespace

// One entry "a" with value "xy" gives, after the header, the lines "1", "1 2", "a", "xy" and
// "end".
std::string FilePreferences::Encode(const std::map<std::string, std::string, std::less<>>& values) {
  std::string out(kHeader);
  out += std::to_string(values.size());
  out += '\n';
  for (const auto& [key, value] : values) {
    out += std::to_string(key.size());
    out += ' ';
    out += std::to_string(value.size());
    out += '\n';
    out += key;
    out += '\n';
    out += value;
    out += '\n';
  }
  out += kEnd;
  return out;
}

std::optional<std::map<std::string, std::string, std::less<>>> FilePreferences::Decode(
    std::string_view in) {
  if (!in.starts_with(kHeader)) return std::nullopt;
  in.remove_prefix(kHeader.size());
  std::size_t count = 0;
  if (!ReadNumber(in, '\n', count)) return std::nullopt;
  std::map<std::string, std::string, std::less<>> values;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t keySize = 0, valueSize = 0;
    std::string key, value;
    if (!ReadNumber(in, ' ', keySize) || !ReadNumber(in, '\n', valueSize)) return std::nullopt;
    if (!ReadBytes(in, keySize, key) || !ReadBytes(in, valueSize, value)) return std::nullopt;
    // Encode writes each key once, so a repeated key means the file is damaged.
    if (!values.emplace(std::move(key), std::move(value)).second) return std::nullopt;
  }
  // Must match exactly, so extra bytes after the end marker are refused too.
  if (in != kEnd) return std::nullopt;
  return values;
}

FilePreferences::FilePreferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

// A last attempt for changes that were deferred or whose earlier save failed.
FilePreferences::~FilePreferences() {
  if (dirty_) Save();
}

std::filesystem::path FilePreferences::BackupFile() const {
  std::filesystem::path backup = file_;
  backup += ".bak";
  return backup;
}

void FilePreferences::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::string error;
  auto bytes = ReadWholeFile(file_, &error);
  auto values = bytes ? Decode(*bytes) : std::nullopt;
  if (values) {
    values_ = std::move(*values);
    return;
  }
  // Moved before anything is saved, since a save would replace the unreadable file.
  setAside_ = SetFileAside(file_);
  if (setAside_.empty()) {
    Log::Error(Log::Cat("Preferences: ", file_.string(),
                        " is unreadable and could not be moved aside; starting empty"));
    return;
  }
  const std::string problem = bytes ? "not a preferences file" : error;
  // The version before the last write is the player's progress but for that one write.
  const std::filesystem::path backup = BackupFile();
  auto previous =
      std::filesystem::exists(backup, ec) ? ReadWholeFile(backup, nullptr) : std::nullopt;
  auto restored = previous ? Decode(*previous) : std::nullopt;
  if (!restored) {
    Log::Error(Log::Cat("Preferences: ", file_.string(), " is unreadable (", problem, "); kept as ",
                        setAside_.string(), ", starting empty"));
    return;
  }
  values_ = std::move(*restored);
  Log::Error(Log::Cat("Preferences: ", file_.string(), " is unreadable (", problem, "); kept as ",
                      setAside_.string(), ", restored the previous version from ",
                      backup.string()));
  // Written back at once, so the next start finds a readable file even if this run ends abruptly.
  dirty_ = true;
  // The damaged file has been moved away, so this save finds no current version to back up and the
  // good backup stays in place.
  Save();
}

bool FilePreferences::HasKey(std::string_view key) const { return values_.contains(key); }

std::optional<std::string> FilePreferences::GetString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void FilePreferences::SetString(std::string_view key, std::string value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    // Setting the same value again costs no write.
    if (it->second == value) return;
    it->second = std::move(value);
  }
  Changed();
}

void FilePreferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Changed();
}

void FilePreferences::Changed() {
  dirty_ = true;
  if (!writeAtFrameEnd_) Save();
}

void FilePreferences::OnLateFrame(World&) {
  // Not tied to writeAtFrameEnd_, so a failed immediate save is also tried again here.
  if (dirty_) Save();
}

// Writes even when nothing changed, which makes the current file the backup. dirty_ is cleared
// only on success, so a failed save stays pending.
bool FilePreferences::Save() {
  std::string error;
  if (!WriteFileAtomically(file_, Encode(values_), BackupFile(), &error)) {
    Log::Error(Log::Cat("Preferences: could not save: ", error));
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
