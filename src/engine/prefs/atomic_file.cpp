/*
 * Replaces files by writing a temporary sibling, flushing it and renaming it over the target, and
 * reads or sets aside whole files. The order in WriteFileAtomically carries the guarantee:
 * contents reach the disk before the rename, and the folder is flushed after it. Failures come
 * back as return values with an optional message.
 */
#include "engine/prefs/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string Describe(const char* what, const fs::path& path, int err) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // One write may take only part of the bytes, so the loop drops what was taken and goes on; a
    // call interrupted by a signal is repeated.
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void SyncFolder(const fs::path& folder) {
  // A bare file name has an empty parent, which means the current folder.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Keeps the current version of `file` as `backup` without ever leaving `file` missing: a second
// name is linked (or, where links are not allowed, copied) and renamed over the backup.
void KeepBackup(const fs::path& file, const fs::path& backup) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  fs::path staged = backup;
  staged += ".new";
  // A staged file left by an interrupted run would make the hard link fail.
  fs::remove(staged, ec);
  fs::create_hard_link(file, staged, ec);
  if (ec) fs::copy_file(file, staged, fs::copy_options::overwrite_existing, ec);
  // If both link and copy failed, the old backup stays as it was.
  if (!ec) fs::rename(staged, backup, ec);
}

}  // namespace

fs::path AtomicTemporaryFile(const fs::path& file) {
  fs::path temp = file;
  temp += ".tmp";
  return temp;
}

bool WriteFileAtomically(const fs::path& file, std::string_view contents, const fs::path& backup,
                         std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::error_code ec;
  const fs::path folder = file.parent_path();
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) return fail("cannot create " + folder.string() + ": " + ec.message());
  }
  const fs::path temp = AtomicTemporaryFile(file);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail(Describe("cannot create", temp, errno));
  if (!WriteAll(fd, contents)) {
    // Saved first, since close and remove may change errno.
    int err = errno;
    ::close(fd);
    fs::remove(temp, ec);
    return fail(Describe("cannot write", temp, err));
  }
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    fs::remove(temp, ec);
    return fail(Describe("cannot flush", temp, err));
  }
  if (::close(fd) != 0) {
    int err = errno;
    fs::remove(temp, ec);
    return fail(Describe("cannot close", temp, err));
  }
  // Done only once the new contents are complete on disk, so a failed write leaves the previous
  // backup alone.
  if (!backup.empty()) KeepBackup(file, backup);
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    int err = errno;
    fs::remove(temp, ec);
    return fail(Describe("cannot replace", file, err));
  }
  SyncFolder(folder);
  return true;
}

std::optional<std::string> ReadWholeFile(const fs::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = Describe("cannot open", file, errno);
    return std::nullopt;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) {
    if (error) *error = "cannot read " + file.string();
    return std::nullopt;
  }
  return std::move(bytes).str();
}

fs::path SetFileAside(const fs::path& file) {
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    fs::path aside = file;
    aside += ".unreadable-" + std::to_string(n);
    // exists() follows links and is false for a dangling one, so is_symlink keeps such a name from
    // being reused.
    if (fs::exists(aside, ec) || fs::is_symlink(aside, ec)) continue;
    fs::rename(file, aside, ec);
    return ec ? fs::path() : aside;
  }
  return {};
}

}  // namespace engine
