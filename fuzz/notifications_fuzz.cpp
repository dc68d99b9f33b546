// notifications.json. Whatever the file holds, the service starts without a fault, keeps what is
// good, can still schedule, and writes a file that the next start reads without a complaint.

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/device/clock.h"
#include "engine/device/local_notifications.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own, in memory where there is such a place (the service flushes
// every write to the disk), removed when the run ends.
struct Folder {
  fs::path path;
  Folder() {
    engine::Log::SetConsoleEnabled(false);
    std::error_code error;
    const fs::path memory = "/dev/shm";
    const fs::path base = fs::is_directory(memory, error) ? memory : fs::temp_directory_path();
    path = base / ("vexmoor_fuzz_notifications_" + std::to_string(::getpid()));
  }
  ~Folder() {
    std::error_code error;
    fs::remove_all(path, error);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Folder scratch;
  const fs::path& folder = scratch.path;
  const fs::path file = folder / engine::LocalNotifications::kDefaultFileName;
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::Clock clock;
  clock.Set(engine::Clock::TimePoint::max() - std::chrono::hours(1));
  {
    engine::LocalNotifications notifications(file, clock);
    notifications.RegisterChannel({"return_channel_id", "Return Channel", "Return notifications"});
    notifications.Send({"Vexmoor", "Your monster wants to take a walk", "small_icon", "return_icon",
                        engine::ClampedAdd(clock.UtcNow(), std::chrono::hours(48))},
                       "return_channel_id");
    for (const auto& [id, notification] : notifications.Pending())
      if (id < 1) std::abort();
  }
  engine::LogCapture log;
  engine::LocalNotifications again(file, clock);
  if (!log.Errors().empty()) std::abort();
  return 0;
}
