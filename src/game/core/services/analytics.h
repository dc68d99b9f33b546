#pragma once
// The game's analytics events: each earned advert reward and each level's start, completion and
// failure. Events are appended, one JSON object per line, to the file the app configures in the
// player's data folder. A development run (--dev) records nothing, and neither does a run that
// configured no file.
//
//   {"event":"ad","action":"RewardReceived","adType":"RewardedVideo","network":"AD",
//    "placement":"2X coins RV","time":"2024-05-01T12:30:00Z"}
//   {"event":"progression","status":"Complete","level":"Level_3","time":"2024-05-01T12:31:10Z"}
//
// "time" is the universal time of the world's clock, left out when the world has none.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/static_reset.h"

namespace Core::Services {

enum class ProgressionStatus { Start = 0, Complete = 1, Fail = 2 };

class Analytics {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";
  static constexpr const char* AD_NETWORK = "AD";

  Analytics() = delete;

  // Where events go, and whether they are recorded at all (false in a development run).
  static void Configure(std::filesystem::path file, bool enabled);
  static bool IsRecording() { return _enabled && !_file.empty(); }
  static const std::filesystem::path& File() { return _file; }

  // A rewarded advert paid out at this placement ("2X coins RV"). Sent before the reward is given.
  static void AdvertEvent(std::string_view placement);
  // A level started, was completed or was failed; named by its scene ("Level_3", "Level_TD").
  static void ProgressionEvent(ProgressionStatus status, std::string_view levelName);
  // The same, named by the active scene of the current world.
  static void ProgressionEvent(ProgressionStatus status);

  // For tests: records nothing until configured again.
  static void Reset();

 private:
  static void Record(nlohmann::ordered_json event);

  static inline std::filesystem::path _file;
  static inline bool _enabled = false;
  static inline const engine::StaticReset _staticReset{&Reset};
};

}  // namespace Core::Services
