#pragma once
// Whole-file reads and crash-safe whole-file replacement.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces `file` with `contents` so that a crash at any moment leaves either the old or the new
// file: the bytes go to a temporary file in the same folder, are flushed to the disk, and the
// temporary file is renamed over `file`; the folder is flushed too. When `backup` is not empty,
// the version being replaced is kept there first (also by rename, never leaving `file` missing).
// The folder is created when needed. False with `error` filled when the device refused.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         const std::filesystem::path& backup, std::string* error);

// The temporary name WriteFileAtomically writes to before the rename.
std::filesystem::path AtomicTemporaryFile(const std::filesystem::path& file);

// nullopt when the file does not exist or cannot be read (`error` says which).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error);

// Moves an unreadable file out of the way under an unused name ("<file>.unreadable-<n>"), so
// nothing written later replaces it. Returns the new name, empty when even that failed.
std::filesystem::path SetFileAside(const std::filesystem::path& file);

}  // namespace engine
