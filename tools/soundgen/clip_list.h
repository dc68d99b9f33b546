#pragma once
// The list of clips to generate (clips.txt).

#include <optional>
#include <string>
#include <vector>

namespace soundgen {

struct ClipEntry {
  std::string recipe;  // "click", "music:calm", ...; "folder" for an empty folder
  std::string folder;  // inside the assets
  std::string name;    // the clip name, empty for a folder line
  int line = 0;
};

// Every entry, or nullopt with `error` naming the bad line.
std::optional<std::vector<ClipEntry>> ParseClipList(const std::string& text, std::string& error);

}  // namespace soundgen
