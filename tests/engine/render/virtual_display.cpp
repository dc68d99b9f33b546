/*
 * Finds or starts an X display for the tests. EnsureDisplay keeps a DISPLAY that is already set;
 * otherwise it searches PATH for Xvfb, forks it and reads the number of the display it opened from
 * a pipe. That number goes into DISPLAY, where later calls find it. The server's process id is
 * kept for the whole run so that an exit handler can stop it.
 */
#include "virtual_display.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace engine::testing {
namespace {

// Zero means that no server is running.
pid_t server = 0;

// Waits after the signal so that no zombie remains, then resets the id, which makes a second call,
// such as the one at exit after a failed start, do nothing.
void StopServer() {
  if (server > 0) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    server = 0;
  }
}

std::string FindXvfb() {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    std::filesystem::path candidate = std::filesystem::path(dir) / "Xvfb";
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

}  // namespace

bool EnsureDisplay(std::string& reason) {
  // Mesa's software renderer: the same pixels on every machine.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  const char* display = std::getenv("DISPLAY");
  if (display && *display) return true;
  if (server > 0) return true;
  const std::string xvfb = FindXvfb();
  if (xvfb.empty()) {
    reason = "DISPLAY is unset and Xvfb is not installed (scripts/install-deps.sh installs it)";
    return false;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    reason = "pipe failed";
    return false;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    reason = "fork failed";
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
          "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit skips the exit handlers the child inherited from the test
    // process.
    _exit(127);
  }
  // The parent must drop its write end: if Xvfb dies early, the read then returns 0 and ends the
  // loop instead of waiting for the timeout.
  close(fds[1]);
  server = pid;
  std::atexit(StopServer);
  // Xvfb writes its display number once it accepts clients.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // Each wait lasts at most 20 seconds. The number may come in pieces, so reading goes on until
  // the newline.
  while (poll(&p, 1, 20000) > 0) {
    char buf[16];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<std::size_t>(n));
    if (number.find('\n') != std::string::npos) break;
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (number.empty()) {
    StopServer();
    reason = "Xvfb did not start";
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

}  // namespace engine::testing
