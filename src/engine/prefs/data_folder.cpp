/*
 * Picks the data folder from the first usable source without creating it or checking that it
 * exists; an environment value that is unset, empty or relative is passed over.
 */
#include "engine/prefs/data_folder.h"

#include <cstdlib>

namespace engine {

std::filesystem::path ResolveDataFolder(std::string_view explicitFolder) {
  namespace fs = std::filesystem;
  if (!explicitFolder.empty()) return fs::path(explicitFolder);
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "vexmoor";
  if (const char* home = std::getenv("HOME"); home && *home && fs::path(home).is_absolute())
    return fs::path(home) / ".local" / "share" / "vexmoor";
  return fs::path("vexmoor-data");
}

}  // namespace engine
