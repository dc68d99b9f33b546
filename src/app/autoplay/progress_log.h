#pragma once
// The bot's progress lines, one per event, stamped with the game's real time:
//   [  3.27 s] scene: Splash

#include <cstdio>
#include <string_view>

namespace engine {
class Time;
}

namespace app::autoplay {

class ProgressLog {
 public:
  ProgressLog(std::FILE* out, const engine::Time& time) : out_(out), time_(time) {}

  void Line(std::string_view text) const;

 private:
  std::FILE* out_;
  const engine::Time& time_;
};

}  // namespace app::autoplay
