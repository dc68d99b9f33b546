#pragma once
// The per-user folder that holds preferences, saves and scheduled notifications.

#include <filesystem>
#include <string_view>

namespace engine {

// `explicitFolder` when given (the --data-dir flag), else $XDG_DATA_HOME/vexmoor, else
// $HOME/.local/share/vexmoor, else ./vexmoor-data. Relative XDG values are ignored, as the XDG
// rules ask.
std::filesystem::path ResolveDataFolder(std::string_view explicitFolder = {});

}  // namespace engine
