/*
 * The event methods each build a JSON object and hand it to Record, which decides whether to
 * write, adds the time and appends one line. The target file and the switch are shared static
 * state set by Configure, and events sent before that are dropped.
 */
#include "game/core/services/analytics.h"

#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/device/clock.h"

namespace Core::Services {

namespace {

const char* StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  // Reached only by a value cast from outside the enum.
  return "Unknown";
}

}  // namespace

void Analytics::Configure(std::filesystem::path file, bool enabled) {
  _file = std::move(file);
  _enabled = enabled;
}

void Analytics::Reset() {
  _file.clear();
  _enabled = false;
}

void Analytics::AdvertEvent(std::string_view placement) {
  nlohmann::ordered_json event;
  event["event"] = "ad";
  event["action"] = "RewardReceived";
  event["adType"] = "RewardedVideo";
  event["network"] = AD_NETWORK;
  event["placement"] = placement;
  Record(std::move(event));
}

void Analytics::ProgressionEvent(ProgressionStatus status, std::string_view levelName) {
  nlohmann::ordered_json event;
  event["event"] = "progression";
  event["status"] = StatusName(status);
  event["level"] = levelName;
  Record(std::move(event));
}

void Analytics::ProgressionEvent(ProgressionStatus status) {
  engine::World* world = engine::World::Current();
  engine::Scene* scene = world ? world->ActiveScene() : nullptr;
  // Without an active scene the event is still recorded, with an empty level name.
  ProgressionEvent(status, scene ? std::string_view(scene->Name()) : std::string_view());
}

void Analytics::Record(nlohmann::ordered_json event) {
  if (!IsRecording()) return;
  if (engine::World* world = engine::World::Current())
    if (engine::Clock* clock = world->Get<engine::Clock>())
      event["time"] = engine::FormatUtc(clock->UtcNow());

  // Text that is not valid UTF-8 is written with replacement characters, so a line always parses.
  const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Taking an error code keeps a failed directory creation from throwing; the stream check below
  // then reports that the file could not be written.
  std::error_code ec;
  if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
  std::ofstream out(_file, std::ios::binary | std::ios::app);
  out << line << '\n';
  // Flushed before the check, since a buffered write could otherwise fail only when the stream
  // closes, after the result was tested.
  out.flush();
  if (!out)
    engine::Log::Error(engine::Log::Cat("Analytics: could not write to \"", _file.string(), "\""));
}

}  // namespace Core::Services
