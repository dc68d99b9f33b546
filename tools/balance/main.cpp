// vexmoor_balance: how hard the city levels are for the bot.
//   vexmoor_balance [--seeds N] [--first-seed S] [--levels A-B] [--jobs J] [--out DIR]
//                   [--game PATH] [--assets DIR] [--timeout SECONDS]
// Plays each level from A to B (default 1-15) N times (default 20, seeds S, S+1, ..., default 1),
// each play in a fresh data folder as
//   vexmoor --headless --autoplay --seed <s> --level <level> --levels 1 --data-dir <folder>
// J plays at a time (default 6), the game reading its assets from DIR when given (to try a level
// table written elsewhere before it ships), and writes DIR/balance.md (the table, also printed) and
// DIR/balance.svg (win rate, mean share and mean coins per level); DIR defaults to the working
// folder. A play that ends without its level's result is reported and left out of the figures,
// and the tool then exits with 1; the error lines the plays logged are counted and listed. A play
// still running after SECONDS (default 600; a level is a minute or two of game time) is stopped
// and reported as a fault, so one hung play cannot hold the whole table.

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "balance_report.h"

namespace {

namespace fs = std::filesystem;

struct Settings {
  int seeds = 20;
  int firstSeed = 1;
  int firstLevel = 1;
  int lastLevel = 15;
  int jobs = 6;
  fs::path out = ".";
  std::string game = VEXMOOR_GAME;
  std::string assets;
  int timeoutSeconds = 600;
};

struct Job {
  int level = 0;
  int seed = 0;
};

bool ReadNumber(const char* text, int& value) {
  const std::string_view s(text);
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  return error == std::errc() && end == s.data() + s.size();
}

bool ReadLevels(const char* text, int& first, int& last) {
  const std::string s(text);
  const auto dash = s.find('-');
  if (dash == std::string::npos) return ReadNumber(text, first) && ReadNumber(text, last);
  return ReadNumber(s.substr(0, dash).c_str(), first) &&
         ReadNumber(s.substr(dash + 1).c_str(), last) && first <= last;
}

int Usage() {
  std::fprintf(stderr,
               "usage: vexmoor_balance [--seeds N] [--first-seed S] [--levels A-B] [--jobs J] "
               "[--out DIR] [--game PATH] [--assets DIR] [--timeout SECONDS]\n");
  return 2;
}

// The text of a bot's error line, without its time stamp.
std::string ErrorText(const std::string& line) {
  const auto at = line.find("] error: ");
  std::string text = line.substr(at + 9);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// One play; the problem with it in `fault` when it did not end in its level's result, and the
// errors it logged in `errors`.
std::optional<balance::Play> PlayOnce(const Settings& settings, const Job& job, std::string& fault,
                                      std::map<std::string, int>& errors) {
  const fs::path data =
      fs::temp_directory_path() / ("vexmoor_balance_" + std::to_string(::getpid()) + "_" +
                                   std::to_string(job.level) + "_" + std::to_string(job.seed));
  fs::remove_all(data);
  // coreutils' timeout stops the play (and, five seconds later, kills it if it does not stop) and
  // exits with 124 when it had to.
  const std::string command =
      "timeout --kill-after=5 " + std::to_string(settings.timeoutSeconds) + " \"" + settings.game +
      "\" --headless --autoplay --seed " + std::to_string(job.seed) + " --level " +
      std::to_string(job.level) + " --levels 1 --data-dir \"" + data.string() + "\"" +
      (settings.assets.empty() ? "" : " --assets \"" + settings.assets + "\"") + " 2>&1";
  std::optional<balance::Play> play;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    fault = "could not start the game";
    return std::nullopt;
  }
  std::string line;
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    line += buffer;
    if (line.empty() || line.back() != '\n') continue;
    if (line.find("] error: ") != std::string::npos) ++errors[ErrorText(line)];
    if (auto ended = balance::ParseLevelEnd(line)) play = ended;
    line.clear();
  }
  const int status = ::pclose(pipe);
  fs::remove_all(data);
  const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (exitCode == 124 || exitCode == 137)
    fault = "still running after " + std::to_string(settings.timeoutSeconds) + " s: stopped";
  else if (status != 0)
    fault = "the game exited with status " + std::to_string(status);
  if (!play && fault.empty()) fault = "the level never ended";
  if (play && play->level != job.level && fault.empty())
    fault = "the bot played Level_" + std::to_string(play->level);
  if (!fault.empty()) return std::nullopt;
  return play;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!value) return Usage();
    bool ok = true;
    if (arg == "--seeds")
      ok = ReadNumber(value, settings.seeds) && settings.seeds > 0;
    else if (arg == "--first-seed")
      ok = ReadNumber(value, settings.firstSeed);
    else if (arg == "--levels")
      ok = ReadLevels(value, settings.firstLevel, settings.lastLevel) && settings.firstLevel > 0;
    else if (arg == "--jobs")
      ok = ReadNumber(value, settings.jobs) && settings.jobs > 0;
    else if (arg == "--out")
      settings.out = value;
    else if (arg == "--game")
      settings.game = value;
    else if (arg == "--assets")
      settings.assets = value;
    else if (arg == "--timeout")
      ok = ReadNumber(value, settings.timeoutSeconds) && settings.timeoutSeconds > 0;
    else
      ok = false;
    if (!ok) return Usage();
    ++i;
  }

  std::vector<Job> jobs;
  for (int level = settings.firstLevel; level <= settings.lastLevel; ++level)
    for (int s = 0; s < settings.seeds; ++s) jobs.push_back({level, settings.firstSeed + s});

  std::vector<balance::Play> plays;
  int faults = 0;
  std::map<std::string, int> errors;
  std::mutex mutex;
  std::atomic<std::size_t> nextJob{0};
  auto worker = [&] {
    for (std::size_t i = nextJob++; i < jobs.size(); i = nextJob++) {
      std::string fault;
      std::map<std::string, int> logged;
      const auto play = PlayOnce(settings, jobs[i], fault, logged);
      std::lock_guard lock(mutex);
      for (const auto& [text, count] : logged) errors[text] += count;
      if (play) {
        plays.push_back(*play);
      } else {
        ++faults;
        std::fprintf(stderr, "vexmoor_balance: Level_%d, seed %d: %s\n", jobs[i].level,
                     jobs[i].seed, fault.c_str());
      }
    }
  };
  std::vector<std::thread> workers;
  for (int j = 0; j < settings.jobs; ++j) workers.emplace_back(worker);
  for (std::thread& w : workers) w.join();

  const auto levels = balance::Gather(plays);
  const std::string table = balance::Table(levels, settings.seeds);
  std::error_code error;
  fs::create_directories(settings.out, error);
  std::ofstream(settings.out / "balance.md") << table;
  std::ofstream(settings.out / "balance.svg") << balance::Chart(levels, settings.seeds);
  std::printf("%s\nwritten: %s, %s\n", table.c_str(), (settings.out / "balance.md").c_str(),
              (settings.out / "balance.svg").c_str());
  for (const auto& [text, count] : errors)
    std::fprintf(stderr, "vexmoor_balance: %d times logged: %s\n", count, text.c_str());
  return faults ? 1 : 0;
}
